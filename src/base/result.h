#pragma once

// What is reported and survived comes back as a Result: a value, or the reason there is none.
// Only what ends the program (the board's port when a byte is due, the disk self-test, dog.ini
// that cannot be written at all) is thrown: a reset cannot mend a file, a folder, a share, a
// setting or a query, and would come back after every start.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace vudizoda {

template <class T>
class Result {
public:
    Result(T value) : m_value(std::move(value)) {}  // NOLINT: a value is a success
    static Result failure(std::string reason) {
        Result r;
        r.m_error = std::move(reason);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // The reason of a failure, in words fit for the message box; empty on success.
    const std::string& error() const { return m_error; }

    const T& value() const {
        if (!m_value) throw std::logic_error("no value: " + m_error);
        return *m_value;
    }
    T& value() {
        if (!m_value) throw std::logic_error("no value: " + m_error);
        return *m_value;
    }
    const T& operator*() const { return value(); }
    T& operator*() { return value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const { return m_value ? *m_value : std::move(fallback); }

private:
    Result() = default;
    std::optional<T> m_value;
    std::string m_error;
};

// A step that gives nothing back but may fail.
struct Done {
    bool operator==(const Done&) const = default;
};
using Status = Result<Done>;

inline Status done() { return Done{}; }
inline Status failed(std::string reason) { return Status::failure(std::move(reason)); }

}  // namespace vudizoda

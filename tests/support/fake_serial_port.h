#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace vudizoda::testing {

// Ports in `present` open; ports in `held` fail as held by another program; others do not
// exist. Every write is recorded with the port it went to and whether the port was open.
class FakeSerialPort final : public SerialPort {
public:
    struct Write {
        int port;
        std::string bytes;
    };

    std::set<int> present;
    std::set<int> held;
    std::vector<Write> writes;
    std::vector<std::string> events;  // "open 3", "write 3 30", "close 3"
    int opens = 0;
    std::function<void(std::string_view)> on_write;  // sees the world as the bytes go out

    void set_port(int number) override { m_port = number; }
    int port() const override { return m_port; }
    void open() override {
        if (m_open) throw SerialError(SerialError::Kind::other, m_port, "port already open");
        if (held.count(m_port))
            throw SerialError(SerialError::Kind::held, m_port,
                              "COM" + std::to_string(m_port) + " held");
        if (!present.count(m_port))
            throw SerialError(SerialError::Kind::no_such_port, m_port,
                              "COM" + std::to_string(m_port) + " missing");
        m_open = true;
        ++opens;
        events.push_back("open " + std::to_string(m_port));
    }
    void close() override {
        if (m_open) events.push_back("close " + std::to_string(m_port));
        m_open = false;
    }
    bool is_open() const override { return m_open; }
    void write(std::string_view bytes) override {
        if (!m_open) throw SerialError(SerialError::Kind::other, m_port, "write on closed port");
        if (on_write) on_write(bytes);
        writes.push_back({m_port, std::string(bytes)});
        std::string hex;
        for (unsigned char c : bytes) {
            static const char* digits = "0123456789abcdef";
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        events.push_back("write " + std::to_string(m_port) + " " + hex);
    }

    // The single bytes written, in order.
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        for (const auto& w : writes)
            for (unsigned char c : w.bytes) out.push_back(c);
        return out;
    }

private:
    int m_port = 1;
    bool m_open = false;
};

}  // namespace vudizoda::testing

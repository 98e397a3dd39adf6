#pragma once

#include <string>

namespace vudizoda {

// Every modal message box goes through here. An empty title means the program's title.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(const std::string& text, const std::string& title = {}) = 0;
};

// Ends the whole program at once with the given exit status; never returns to the caller.
class ProgramEnder {
public:
    virtual ~ProgramEnder() = default;
    [[noreturn]] virtual void end_program(int status) = 0;
};

}  // namespace vudizoda

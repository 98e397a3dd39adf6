#pragma once

// How the program tells about what a person would be shown in a box where nobody can see one,
// and how it ends.

#include <exception>
#include <string>

#include "base/messages.h"

namespace vudizoda {

// A box's text as the label shows it: the texts break lines the Windows way, where a lone CR
// breaks a line too, and a label breaks only at LF.
std::string box_display_text(const std::string& text);

// Message boxes where no one can answer one (no screen, or no window at all): the text goes to
// stderr, which a service's journal keeps, and the program goes on.
class StderrMessages final : public Messages {
public:
    void show(const std::string& text, const std::string& title = {}) override;
};

// Ends at once: nothing is pending (every setting is saved when it changes).
class ImmediateEnder final : public ProgramEnder {
public:
    [[noreturn]] void end_program(int status) override;
};

// What the user is told when a failure no one catches ends the program.
std::string fatal_message(const std::exception& e);

// Shows the failure (box and stderr) and ends the program with a non-zero status.
[[noreturn]] void end_with_failure(Messages& messages, ProgramEnder& ender,
                                   const std::exception& e);

}  // namespace vudizoda

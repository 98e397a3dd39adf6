#pragma once

#include <string>

#include "base/messages.h"
#include "supervisor/program_end.h"

namespace vudizoda {

inline constexpr const char* kProgramTitle = "Duvova喂狗器";

// Modal boxes with one OK button. On a platform nobody can see (offscreen, minimal) a box
// could never be answered, so the text goes to stderr instead.
class QtMessages final : public Messages {
public:
    void show(const std::string& text, const std::string& title = {}) override;

private:
    StderrMessages m_unseen;
};

}  // namespace vudizoda

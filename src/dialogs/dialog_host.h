#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/messages.h"

namespace vudizoda {

// What the dialogs need from the main window, and nothing more of it.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // 1 Simplified Chinese, 2 English, 3 Traditional Chinese; anything else keeps design texts.
    virtual std::uint8_t language_code() const = 0;
    // Rewrites the whole settings file.
    virtual void save_ini_val() = 0;
    // One command byte to the board: about two seconds, blocking; throws on a serial failure.
    virtual void send_byte(std::uint8_t value) = 0;

    virtual Messages& messages() = 0;
    virtual Sleeper& sleeper() = 0;
    virtual const Clock& clock() const = 0;
    virtual ProgramEnder& ender() = 0;
};

}  // namespace vudizoda

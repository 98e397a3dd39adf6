#pragma once

// The system's requests to a running daemon, handled on the event loop between ticks, so a
// stop never cuts a feed or a file in half. One backend per platform: SIGTERM and SIGINT stop
// and SIGHUP rereads the settings on Linux; Ctrl-C and Ctrl-Break stop on Windows, which has
// no reread.

#include <functional>
#include <memory>
#include <string>

namespace vudizoda {

struct SignalHandlers {
    std::function<void(const std::string& signal_name)> stop;
    std::function<void()> reload;
};

// Watches from construction until destruction; one at a time. Needs a QCoreApplication.
class SignalWatch {
public:
    explicit SignalWatch(SignalHandlers handlers);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    struct Backend;

private:
    std::unique_ptr<Backend> m_backend;
};

}  // namespace vudizoda

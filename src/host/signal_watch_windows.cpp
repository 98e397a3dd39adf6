/*
 * A console control handler passes Ctrl-C and Ctrl-Break to the stop handler by queuing a call on
 * the application's event loop. A global pointer to this watch's handlers links the handler to the
 * instance.
 */
#include <windows.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "host/signal_watch.h"

namespace vudizoda {
namespace {

SignalHandlers* g_handlers = nullptr;

// Runs on a thread of the system's: the stop is handed to the event loop.
BOOL WINAPI on_console_event(DWORD event) {
    // Returning FALSE hands every other console event to the next handler.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    const char* name = event == CTRL_C_EVENT ? "Ctrl-C" : "Ctrl-Break";
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [name] {
            // g_handlers is checked again when the call runs, because the watch may have been
            // destroyed after the call was queued.
            if (g_handlers && g_handlers->stop) g_handlers->stop(name);
        },
        Qt::QueuedConnection);
    return TRUE;
}

}  // namespace

struct SignalWatch::Backend {
    SignalHandlers handlers;
};

SignalWatch::SignalWatch(SignalHandlers handlers) : m_backend(std::make_unique<Backend>()) {
    m_backend->handlers = std::move(handlers);
    g_handlers = &m_backend->handlers;
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

SignalWatch::~SignalWatch() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
    g_handlers = nullptr;
}

}  // namespace vudizoda

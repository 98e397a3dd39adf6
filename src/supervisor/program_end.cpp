#include "supervisor/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "base/stderr_line.h"
#include "link/port_scan.h"
#include "link/serial_port.h"

namespace vudizoda {
namespace {

// The failure end_with_failure has just written to stderr: a box that prints to stderr does
// not print it again.
const std::string* g_failure = nullptr;

}  // namespace

std::string box_display_text(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.push_back(text[i]);
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            out.push_back('\n');
        }
    }
    return out;
}

void StderrMessages::show(const std::string& text, const std::string&) {
    if (g_failure && *g_failure == text) return;
    stderr_line(Priority::notice, "vudizoda: [message] " + box_display_text(text));
}

void ImmediateEnder::end_program(int status) {
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
}

std::string fatal_message(const std::exception& e) {
    if (const auto* serial = dynamic_cast<const SerialError*>(&e))
        return std::string("串口错误/serial port error: ") + e.what() +
               (serial->kind() == SerialError::Kind::no_such_port ? "\r\n" + no_board_hint() : "");
    return std::string("程序错误/program error: ") + e.what();
}

void end_with_failure(Messages& messages, ProgramEnder& ender, const std::exception& e) {
    const std::string text = fatal_message(e);
    // Said on stderr first: a box on a screen waits for someone to answer it.
    stderr_line(Priority::err, "vudizoda: " + text);
    g_failure = &text;
    messages.show(text);
    g_failure = nullptr;
    ender.end_program(1);
    std::abort();  // end_program does not return
}

}  // namespace vudizoda

/*
 * Starts a program in a process group of its own with its stdout on a pipe, reads that output line
 * by line and ends the whole group. The constructor forks and execs. read_line gathers pipe chunks
 * in m_buffer and hands out whole lines, and wait_for_line keeps pulling lines from it. terminate
 * and kill_hard signal the group, then wait_exit reaps the child and caches its status in
 * m_status, so any later call returns at once. The destructor terminates the child and closes the
 * pipe.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace vudizoda::testing {

using namespace std::chrono;

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& stderr_path,
                           const std::string& cwd) {
    // Both ends are close-on-exec, but dup2 gives the child's stdout copy without that flag, so
    // only stdout survives execv.
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid < 0) throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // A group of its own lets kill(-m_pid) also reach anything the program started.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that crashed
        dup2(pipe_fds[1], STDOUT_FILENO);
        if (!stderr_path.empty()) {
            const int err = open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, STDERR_FILENO);
        }
        // 126 for a failed chdir and 127 for a failed execv show up as the status in wait_exit.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // Once the parent's write end is closed, read sees 0 when the child's side closes, which
    // read_line reports as nothing.
    close(pipe_fds[1]);
    m_out = pipe_fds[0];
}

ChildProcess::~ChildProcess() {
    terminate();
    if (m_out >= 0) close(m_out);
}

std::optional<int> ChildProcess::terminate() {
    // With a cached status this returns at once, so the destructor after an explicit terminate
    // sends nothing.
    if (m_pid <= 0 || m_status) return m_status;
    kill(-m_pid, SIGTERM);
    if (!wait_exit(milliseconds(3000))) {
        kill(-m_pid, SIGKILL);
        wait_exit(milliseconds(3000));
    }
    return m_status;
}

void ChildProcess::kill_hard() {
    if (m_pid <= 0 || m_status) return;
    kill(-m_pid, SIGKILL);
    wait_exit(milliseconds(3000));
}

std::optional<int> ChildProcess::wait_exit(milliseconds timeout) {
    if (m_status) return m_status;
    const auto deadline = steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // For example, exit(3) gives 3 and SIGTERM (15) gives 143.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_status;
        }
        if (steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

std::optional<std::string> ChildProcess::read_line(milliseconds timeout) {
    const auto deadline = steady_clock::now() + timeout;
    for (;;) {
        if (const auto nl = m_buffer.find('\n'); nl != std::string::npos) {
            std::string line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return line;
        }
        // The remaining time is recomputed on each pass, so partial lines arriving slowly still
        // end at the deadline.
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{m_out, POLLIN, 0};
        // A poll timeout or error loops back to the deadline check.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(m_out, buf, sizeof buf);
        // On end of pipe or a read error, a trailing partial line stays in m_buffer.
        if (n <= 0) return std::nullopt;
        m_buffer.append(buf, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> ChildProcess::wait_for_line(const std::vector<std::string>& parts,
                                                       milliseconds timeout) {
    const auto deadline = steady_clock::now() + timeout;
    for (;;) {
        // Skipped lines share one overall timeout and are dropped. An empty parts list matches the
        // first line.
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        const auto line = read_line(left);
        if (!line) return std::nullopt;
        bool all = true;
        for (const std::string& part : parts) all = all && line->find(part) != std::string::npos;
        if (all) return line;
    }
}

}  // namespace vudizoda::testing

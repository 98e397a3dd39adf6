// fork and exec with the child in a process group of its own, so the limit ends it and
// whatever it started; its output read through one pipe with poll until the limit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checks/command_run.h"

namespace vudizoda {
namespace {

// Only the last 4096 bytes of output are kept; older bytes are dropped as new ones arrive.
constexpr std::size_t kKeptOutput = 4096;

// PATH searched here, before the fork: the child may only do what is safe after one.
std::string program_path(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t at = 0;
    // Each colon-separated entry is tried in turn, including an empty one after a final colon; the
    // first executable candidate wins, else the bare name goes to execv.
    while (at <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return name;
}

}  // namespace

Result<CommandRun> run_command(const std::vector<std::string>& words, const std::string& folder,
                               int timeout_ms) {
    if (words.empty()) return Result<CommandRun>::failure("no command");
    const std::string program = program_path(words[0]);
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    int pipe_fds[2];
    // O_CLOEXEC keeps both pipes out of the command; the child's dup2 copies on 1 and 2 are not
    // close-on-exec, so they survive exec as its stdout and stderr.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return Result<CommandRun>::failure(std::string("no pipe: ") + std::strerror(errno));
    // A child that cannot exec says why through a second pipe, closed by a successful exec.
    int exec_fds[2];
    if (::pipe2(exec_fds, O_CLOEXEC) != 0) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return Result<CommandRun>::failure(std::string("no pipe: ") + std::strerror(errno));
    }
    const pid_t pid = ::fork();
    // Child: it gets a group of its own so kill(-pid) reaches all it starts, one pipe for both
    // output streams, and stdin from /dev/null.
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(pipe_fds[1], 1);
        ::dup2(pipe_fds[1], 2);
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, 0);
        // A failed chdir or execv falls through to report errno and exit with 127.
        if (::chdir(folder.c_str()) == 0) ::execv(program.c_str(), argv.data());
        const int error = errno;
        (void)!::write(exec_fds[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    ::close(exec_fds[1]);
    if (pid < 0) {
        ::close(pipe_fds[0]);
        ::close(exec_fds[0]);
        return Result<CommandRun>::failure(std::string("cannot start: ") + std::strerror(errno));
    }
    ::setpgid(pid, pid);  // also from here: either may run first
    int exec_error = 0;
    // The parent's write end is closed above, so this read gets 0 when exec closes the child's
    // copy, or the errno the child sent; only a full int means it never started.
    const bool not_started =
        ::read(exec_fds[0], &exec_error, sizeof exec_error) == sizeof exec_error;
    ::close(exec_fds[0]);

    CommandRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    char buf[4096];
    // Reads until EOF, when every holder of the write end has closed it, or until the deadline; a
    // command that never started skips the loop.
    for (bool open = !not_started; open;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            run.timed_out = true;
            break;
        }
        pollfd p{pipe_fds[0], POLLIN, 0};
        // A poll timeout or interruption loops back to recompute what is left, and the deadline
        // then ends the loop.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::read(pipe_fds[0], buf, sizeof buf);
        if (n <= 0) {
            // EOF or a read error ends the loop; only EINTR keeps it reading.
            open = n < 0 && errno == EINTR;
            continue;
        }
        run.output.append(buf, static_cast<std::size_t>(n));
        // Example: 4000 bytes kept plus 200 read is 4200, so the first 104 are dropped.
        if (run.output.size() > kKeptOutput) run.output.erase(0, run.output.size() - kKeptOutput);
    }
    ::close(pipe_fds[0]);
    // Its children too: the group goes, whether it hung or ended leaving some behind.
    if (run.timed_out) ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only after waitpid, so the status is the command's own rather than the SIGKILL's.
    if (!run.timed_out) ::kill(-pid, SIGKILL);
    if (not_started)
        return Result<CommandRun>::failure("cannot start " + words[0] + ": " +
                                           std::strerror(exec_error));
    // Gives 124 after the limit, or the exit code; a signal gives 128 plus its number, as a shell
    // reports it, so SIGKILL (9) gives 137.
    run.exit_status = run.timed_out         ? 124
                      : WIFEXITED(status)   ? WEXITSTATUS(status)
                      : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                            : 1;
    return run;
}

// Allowed when the owner is this effective user or root and neither group nor others may write;
// stat follows a symlink, so its target is judged.
Status commands_allowed_from(const std::string& settings_file) {
    struct stat st {};
    if (::stat(settings_file.c_str(), &st) != 0)
        return failed("cannot check " + settings_file + ": " + std::strerror(errno));
    const bool owner_ok = st.st_uid == ::geteuid() || st.st_uid == 0;
    if (owner_ok && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return done();
    char mode[8];
    // The mode is printed as four octal digits that include the setuid, setgid and sticky bits,
    // such as 0664, which is refused for its group write bit.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return failed(settings_file + " (mode " + mode + ", owner " + std::to_string(st.st_uid) +
                  ") may be changed by other users: its commands are not run");
}

}  // namespace vudizoda

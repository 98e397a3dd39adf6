// What a failure that ends the daemon leaves on stderr: one line, with the journal's error
// priority when stderr is the journal (POSIX: stderr is redirected to a file and back).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "read_file.h"
#include "supervisor/program_end.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

struct Ended {
    int status;
};

class ThrowingEnder final : public ProgramEnder {
public:
    [[noreturn]] void end_program(int status) override { throw Ended{status}; }
};

// Runs f with stderr going to a file; returns what it wrote.
template <class F>
std::string stderr_of(F f, bool journal) {
    TempFolder folder;
    const std::string path = (folder.path() / "err").string();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    EXPECT_NE(std::freopen(path.c_str(), "w", stderr), nullptr);
    struct stat st {};
    fstat(STDERR_FILENO, &st);
    if (journal)
        setenv("JOURNAL_STREAM",
               (std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino)).c_str(), 1);
    f();
    unsetenv("JOURNAL_STREAM");
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return read_file(path);
}

TEST(EndWithFailure, TheDaemonSaysItOnceAtErrorPriority) {
    for (const bool journal : {false, true}) {
        StderrMessages messages;
        ThrowingEnder ender;
        int status = 0;
        const std::string out = stderr_of(
            [&] {
                try {
                    end_with_failure(messages, ender, std::runtime_error("cannot open COM3"));
                } catch (const Ended& e) {
                    status = e.status;
                }
            },
            journal);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(out, std::string(journal ? "<3>" : "") +
                           "vudizoda: 程序错误/program error: cannot open COM3\n");
    }
    // A box shown while the program goes on is a notice.
    StderrMessages messages;
    EXPECT_EQ(stderr_of([&] { messages.show("a\r\nb"); }, true),
              "<5>vudizoda: [message] a\n<5>b\n");
}

}  // namespace
}  // namespace vudizoda::testing

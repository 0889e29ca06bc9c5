#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/Support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// The first of the words the allocator and the sanitizers write when a process damages its heap
// that `output` holds; empty when none.
std::string heapFault(const std::string& output) {
    for (const char* marker : {"Sanitizer", "runtime error:", "corrupted", "free():", "malloc", "double free"})
        if (output.find(marker) != std::string::npos) return marker;
    return {};
}

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The process catches `signal` (its bit in the SigCgt mask of /proc/<pid>/status).
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// The application started on a fixture `dir`, its output in `output`; killed if a check ends the
// test before it ended.
class Launched {
public:
    Launched(const std::string& program, const testsupport::TempDir& dir, const std::string& output);
    ~Launched() {
        if (pid_ <= 0 || ended_) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }
    // The wait status once it ended, or nothing when it is still running at `deadline`.
    std::optional<int> endBy(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return status;
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(20ms);
        }
    }

private:
    pid_t pid_;
    bool ended_ = false;
};

Launched::Launched(const std::string& program, const testsupport::TempDir& dir, const std::string& output) {
    const std::string root = dir.mkdir("world");
    const std::string runtime = dir.mkdir("runtime");
    ::chmod(runtime.c_str(), 0700);
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // As from a terminal, whatever this test's starter ignores.
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::setenv("SWEEPORA_ROOT", root.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Freed memory is overwritten, so that a use after free at exit fails without the sanitizers too.
    ::setenv("GLIBC_TUNABLES", "glibc.malloc.perturb=165", 1);
    ::execl(program.c_str(), program.c_str(), nullptr);
    ::_exit(127);
}

struct QuitRequest {
    const char* name;
    int signal;
};

// The system's quit request (the session ends) and the terminal's reach the application as its
// Quit menu item does; once start-up showed the main window and the status item with its
// popover, the application then ends cleanly: exit status 0 and no heap damage on the way out.
TEST(Quit, TheApplicationQuitsCleanlyAfterStartUp) {
    for (const auto& request : {QuitRequest{"SIGTERM", SIGTERM}, QuitRequest{"SIGINT", SIGINT}}) {
        SCOPED_TRACE(request.name);
        testsupport::TempDir dir;
        const std::string output = dir / "app.out";
        Launched app(QUIT_APP, dir, output);
        ASSERT_GT(app.pid(), 0);

        // The handler is in place once start-up is over and the event loop is about to run.
        const auto started = std::chrono::steady_clock::now() + 120s;
        while (!catches(app.pid(), request.signal) && std::chrono::steady_clock::now() < started) {
            ASSERT_FALSE(app.endBy(std::chrono::steady_clock::now())) << "ended during start-up:\n" << contentsOf(output);
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_TRUE(catches(app.pid(), request.signal)) << contentsOf(output);
        ASSERT_EQ(::kill(app.pid(), request.signal), 0);

        const auto status = app.endBy(std::chrono::steady_clock::now() + 60s);
        ASSERT_TRUE(status) << "still running after the quit request:\n" << contentsOf(output);
        const std::string text = contentsOf(output);
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ":\n" << text;
        if (WIFEXITED(*status)) {
            EXPECT_EQ(WEXITSTATUS(*status), 0) << text;
        }
        EXPECT_EQ(heapFault(text), "") << text;
    }
}

}  // namespace

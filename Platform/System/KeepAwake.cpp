/*
 * Holds an inhibitor lock by keeping a child process running, and reports through callbacks when
 * the lock is held, refused or given up. start forks the child with three pipes, and a watcher
 * thread reads what it says, waits for its end and calls the events. The child's state is shared
 * by the object and the watcher, so it lasts until both are done with it. stop closes the child's
 * input and signals it, and the watcher then reports the end.
 */
#include "Platform/System/KeepAwake.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// pid is set before the watcher starts and not changed afterwards; the mutex guards input and done
// once both threads run.
struct KeepAwake::Child {
    pid_t pid = -1;
    int input = -1;  // our end of the child's standard input; closing it ends the child
    std::mutex mutex;
    bool done = false;
    std::thread watcher;

    void end() {
        std::lock_guard lock(mutex);
        if (input >= 0) ::close(input);
        input = -1;
        // The negative pid signals the process group the child leads, not just the one process.
        if (!done && pid > 0) ::kill(-pid, SIGTERM);
    }
};

namespace {

std::string readAll(int fd) {
    std::string text;
    std::array<char, 512> buffer{};
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer.data(), static_cast<size_t>(n));
    }
    return text;
}

// The program that systemd-inhibit runs once it holds the lock: it says so, then waits for its
// input to close or its duration to pass.
std::vector<std::string> arguments(const std::string& inhibitPath, std::optional<std::chrono::seconds> duration) {
    // After -c and its script, sh takes the next argument as $0 and the one after as $1: for an
    // hour the list ends in "sh", "3600", and timeout gets 3600.
    const std::string wait = duration ? "exec timeout \"$1\" cat >/dev/null" : "exec cat >/dev/null";
    std::vector<std::string> args{inhibitPath,
                                  "--what=idle:sleep",
                                  "--who=Sweepora",
                                  "--why=Keeping the computer awake",
                                  "--mode=block",
                                  "/bin/sh",
                                  "-c",
                                  "echo held && " + wait,
                                  "sh"};
    if (duration) args.push_back(std::to_string(duration->count()));
    return args;
}

}  // namespace

// Failures up to the fork are reported on the caller's thread before this returns. An object comes
// back all the same, with nothing for its stop to end.
std::unique_ptr<KeepAwake> KeepAwake::start(const std::string& inhibitPath,
                                            std::optional<std::chrono::seconds> duration, Events events) {
    auto child = std::make_shared<Child>();
    std::unique_ptr<KeepAwake> keepAwake(new KeepAwake(child));
    int in[2], out[2], err[2];
    // Close-on-exec keeps these ends out of the program that is run; the dup2 copies on 0, 1 and 2
    // do not carry the flag.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        if (events.failed) events.failed("no pipe");
        return keepAwake;
    }
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1]}) ::close(fd);
        if (events.failed) events.failed("no pipe");
        return keepAwake;
    }
    // Built before the fork, since the child of a threaded process should not allocate; argv
    // points into these strings, so args must stay unchanged.
    const std::vector<std::string> args = arguments(inhibitPath, duration);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Had the parent died before prctl, no signal would come, so the parent is compared with
        // the pid noted before the fork.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // While this process kept the write ends open, the watcher's reads would never see the end of
    // the output.
    for (int fd : {in[0], out[1], err[1]}) ::close(fd);
    if (pid < 0) {
        for (int fd : {in[1], out[0], err[0]}) ::close(fd);
        if (events.failed) events.failed("no process");
        return keepAwake;
    }
    ::setpgid(pid, pid);
    // Both sides of the fork set the group, so it exists before stop can signal it, whichever runs
    // first.
    child->pid = pid;
    child->input = in[1];
    child->watcher = std::thread([child, events = std::move(events), out = out[0], err = err[0]] {
        std::string said;
        char c = 0;
        // Read byte by byte to stop right at the newline; sixteen characters without one already
        // rule out "held".
        for (ssize_t n; (n = ::read(out, &c, 1)) != 0 && said.size() < 16;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || c == '\n') break;
            said.push_back(c);
        }
        const bool held = said == "held";
        if (held && events.held) events.held();
        std::string why = held ? std::string() : readAll(err);
        ::close(out);
        ::close(err);
        int status = 0;
        // While the lock is held, the watcher spends its time blocked here.
        while (::waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {}
        {
            std::lock_guard lock(child->mutex);
            child->done = true;
        }
        if (held) {
            if (events.ended) events.ended();
        } else if (events.failed) {
            while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
            // With nothing on the error output, an exit code of 1 gives "exit status 1" and a
            // death by SIGTERM "exit status -15".
            events.failed(why.empty() ? "exit status " +
                                            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status))
                                      : why);
        }
    });
    return keepAwake;
}

void KeepAwake::stop() {
    if (!child_) return;
    child_->end();
    // An event may call stop on the watcher thread itself, which cannot join itself.
    if (child_->watcher.joinable() && child_->watcher.get_id() != std::this_thread::get_id()) child_->watcher.join();
}

KeepAwake::~KeepAwake() {
    stop();
    // Still joinable only when destroyed from within an event; destroying a joinable std::thread
    // would terminate the program.
    if (child_ && child_->watcher.joinable()) child_->watcher.detach();
}

}  // namespace platform

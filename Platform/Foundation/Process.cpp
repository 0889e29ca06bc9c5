/*
 * Starts a program with posix_spawn, waits for it to end and collects its output, exit state and
 * processor time. One poll loop feeds the input and drains both outputs together, since serving
 * them in turn could leave both sides blocked on a full pipe. The loop ends when both outputs and
 * the process are finished, or early on a timeout, a cancellation or a failed poll. The child is
 * reaped after the loop in all these cases.
 */
#include "Platform/Foundation/Process.h"

#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/SpawnAttributes.h"
#include "Platform/Foundation/SystemError.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>

extern char** environ;

namespace platform {

namespace {

struct Pipe {
    int read = -1, write = -1;
    // Close-on-exec keeps these ends out of programs that other threads start meanwhile; an
    // inherited write end would hold back the end of file. The duplicates made for the child do
    // not carry the flag.
    std::error_code open() { return pipe2(&read, O_CLOEXEC) == 0 ? std::error_code() : lastError(); }
    // Setting -1 makes a second call harmless, which the destructor needs, and poll skips negative
    // descriptors.
    static void closeEnd(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    ~Pipe() {
        closeEnd(read);
        closeEnd(write);
    }
};

// A changed variable is left out of the copy and appended once, so no name appears with both its
// old and new value. An empty value sets the variable to empty rather than removing it.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        if (!changes.contains(name)) entries.push_back(std::move(text));
    }
    for (const auto& [name, value] : changes) entries.push_back(name + "=" + value);
    return entries;
}

// The result points into `strings`, which must stay alive and unchanged until the spawn. The
// closing null ends the list for exec.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Blocks SIGPIPE on this thread while the program runs, so writing to a program that closed its
// input fails with EPIPE instead of ending this process; a SIGPIPE raised meanwhile is discarded.
class SigpipeGuard {
public:
    SigpipeGuard() {
        sigemptyset(&pipeSet_);
        sigaddset(&pipeSet_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSet_, &previous_);
    }
    ~SigpipeGuard() {
        timespec zero{0, 0};
        // Must come before the old mask returns, or a pending SIGPIPE would be delivered on
        // unblocking. The zero timeout ends the loop once none is pending.
        while (sigtimedwait(&pipeSet_, nullptr, &zero) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

private:
    sigset_t pipeSet_{}, previous_{};
};

}  // namespace

ProcessResult Process::run(const std::string& executablePath, const std::vector<std::string>& arguments,
                           const ProcessOptions& options) {
    ProcessResult result;
    SigpipeGuard sigpipeGuard;
    Pipe input, output, error;
    if ((result.launchError = output.open()) || (result.launchError = error.open())) return result;
    if (options.standardInput && (result.launchError = input.open())) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without given input the program reads an immediate end of file instead of this process's own
    // input.
    if (options.standardInput)
        posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.write, STDERR_FILENO);
    // The change happens before the exec, so a relative executable path is looked up from the new
    // directory.
    if (options.currentDirectory) posix_spawn_file_actions_addchdir_np(&actions, options.currentDirectory->c_str());

    // Its own process group, so a timeout ends the program together with what it started.
    const SpawnAttributes attributes;

    std::vector<std::string> argv{executablePath};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environmentWith(options.environment);
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(envp);

    pid_t pid = -1;
    int spawnError =
        posix_spawn(&pid, executablePath.c_str(), &actions, attributes.get(), argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawnError != 0) {
        result.launchError = {spawnError, std::generic_category()};
        return result;
    }
    // While this process held the write ends, the outputs would never reach their end of file;
    // while it held the read end, writing to a program that closed its input would not fail.
    Pipe::closeEnd(input.read);
    Pipe::closeEnd(output.write);
    Pipe::closeEnd(error.write);

    std::string_view pending = options.standardInput ? std::string_view(*options.standardInput) : std::string_view();
    if (input.write >= 0) {
        // Poll reports room for some bytes, but a blocking write would wait until all of `pending`
        // fits, while the program may itself be waiting for its output to be drained.
        fcntl(input.write, F_SETFL, O_NONBLOCK);
        if (pending.empty()) Pipe::closeEnd(input.write);
    }
    auto deadline = options.timeout ? std::chrono::steady_clock::now() + *options.timeout
                                    : std::chrono::steady_clock::time_point::max();
    // Readable once the program has ended, so a program that closed its output still meets the timeout.
    Pipe exited;
    exited.read = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    std::array<char, 1 << 16> buffer;
    // The program's end alone does not stop the loop, as unread output may remain in the pipes.
    // Unsent input does not keep it going.
    while (output.read >= 0 || error.read >= 0 || exited.read >= 0) {
        std::array<pollfd, 4> fds{pollfd{output.read, POLLIN, 0}, pollfd{error.read, POLLIN, 0},
                                  pollfd{input.write, POLLOUT, 0}, pollfd{exited.read, POLLIN, 0}};
        int wait = -1;
        if (options.timeout) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                result.timedOut = true;
                // The negative id addresses the whole group. The child is not yet reaped, so its
                // id cannot have passed to another process.
                kill(-pid, SIGKILL);
                break;
            }
            // The time left was cut to whole milliseconds, so one is added to wake past the
            // deadline: 1.7 ms left waits 2. The cap keeps the number within int, and a longer
            // wait simply takes another pass.
            wait = static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30));
        }
        if (options.cancelled) {
            if (options.cancelled()) {
                result.cancelled = true;
                kill(-pid, SIGKILL);
                break;
            }
            constexpr int cancelCheck = 100;  // milliseconds
            // A wait of -1 would last until an event, so it becomes 100 ms. With 30 ms left to the
            // deadline the wait stays 31.
            wait = wait < 0 ? cancelCheck : std::min(wait, cancelCheck);
        }
        int ready = poll(fds.data(), fds.size(), wait);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report a hang-up without POLLIN; reading on returns what is left
            // and then 0, which closes the end.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            int& fd = i == 0 ? output.read : error.read;
            std::string& sink = i == 0 ? result.standardOutput : result.standardError;
            ssize_t n = read(fd, buffer.data(), buffer.size());
            if (n > 0) {
                sink.append(buffer.data(), static_cast<std::size_t>(n));
                // The view holds just the newest piece, which may break off inside a line or
                // character, and its buffer is reused by the next read. The timeout is not checked
                // while the callback runs.
                if (i == 0 && options.standardOutputRead)
                    options.standardOutputRead(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            } else if (n == 0 || errno != EINTR)
                Pipe::closeEnd(fd);
        }
        if (fds[2].revents & (POLLOUT | POLLHUP | POLLERR)) {
            ssize_t n = write(input.write, pending.data(), pending.size());
            if (n > 0) pending.remove_prefix(static_cast<std::size_t>(n));
            // EAGAIN and EINTR leave the end open for another pass. Closing it after the last byte
            // gives the program its end of file.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || pending.empty()) Pipe::closeEnd(input.write);
        }
        if (fds[3].revents) Pipe::closeEnd(exited.read);
    }
    // After an early exit from the loop the input may still be open, and a program waiting for
    // more of it would keep the wait below from returning.
    Pipe::closeEnd(input.write);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto spent = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    result.processorTime = spent(usage.ru_utime) + spent(usage.ru_stime);
    // A stopped run reports no exit status, even if the program ended normally just before the
    // kill. The signal is still reported.
    if (WIFEXITED(status) && !result.timedOut && !result.cancelled) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.terminationSignal = WTERMSIG(status);
    return result;
}

ProcessResult Process::runProgram(const std::string& name, const std::vector<std::string>& arguments,
                                  const ProcessOptions& options) {
    auto path = ProgramPaths::pathFor(name);
    // An unknown name is reported through launchError, as a failed spawn is, so callers have one
    // place to check.
    if (!path) {
        ProcessResult result;
        result.launchError = std::make_error_code(std::errc::no_such_file_or_directory);
        return result;
    }
    return run(*path, arguments, options);
}

}  // namespace platform

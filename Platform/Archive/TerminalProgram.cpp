/*
 * Forks a program onto a pseudo-terminal, reads what it prints and types one answer at its prompt.
 * After the fork the parent turns echo off, then loops: check the deadline, ask `keepGoing`, poll,
 * append the output, look for the prompt. `killed` records that the loop ended by decision of this
 * side (time up, caller said no, answer not written, prompt repeated) and not because reading
 * ended. Both kinds of end then close the terminal and reap the child, so no zombie is left.
 */
#include "Platform/Archive/TerminalProgram.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

constexpr std::size_t outputKept = 1 << 20;
// Caps each poll, so `keepGoing` is still asked while the program prints nothing.
constexpr int checkEveryMilliseconds = 200;

// A terminal may take only part of the text, so the rest is offered again from `done`; false on an
// error or when nothing is taken.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TerminalRun runOnTerminal(const std::string& executablePath, const std::vector<std::string>& arguments,
                          const std::string& prompt, const std::string& answer, std::chrono::milliseconds timeout,
                          const std::function<bool()>& keepGoing) {
    TerminalRun run;
    // Built before the fork: the child of a threaded process may only exec.
    std::vector<std::string> words{executablePath};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which must not change until the exec.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int terminal = -1;
    // The child gets the terminal as its standard input, output and error; when its exec fails it
    // ends with status 127.
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) return run;
    if (pid == 0) {
        ::execv(executablePath.c_str(), argv.data());
        ::_exit(127);
    }

    // No echo from the start, whatever the program does before it asks.
    termios settings{};
    if (::tcgetattr(terminal, &settings) == 0) {
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(terminal, TCSANOW, &settings);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto nextCheck = std::chrono::steady_clock::now();
    std::size_t answeredAt = std::string::npos;
    bool killed = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            killed = true;
            break;
        }
        if (keepGoing && std::chrono::steady_clock::now() >= nextCheck) {
            if (!keepGoing()) {
                run.stopped = killed = true;
                break;
            }
            nextCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(checkEveryMilliseconds);
        }
        pollfd ready{terminal, POLLIN, 0};
        // Waits no longer than the time left: with 50 ms to go it polls for 50, not 200.
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long>(left.count(), checkEveryMilliseconds)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO once the program closed the terminal
        run.output.append(buffer, static_cast<std::size_t>(n));
        // A long listing of names is not kept whole: its end is enough to see a prompt.
        if (run.output.size() > outputKept) {
            // Cutting to half the limit spares a move of the tail at each later read. At 1,050,000
            // bytes, 525,712 are dropped and an `answeredAt` of 600,000 becomes 74,288.
            const std::size_t dropped = run.output.size() - outputKept / 2;
            run.output.erase(0, dropped);
            if (answeredAt != std::string::npos) answeredAt = answeredAt > dropped ? answeredAt - dropped : 0;
        }
        if (answeredAt == std::string::npos) {
            // Searches all the kept output, not just the new bytes, as a prompt may arrive split
            // over two reads.
            if (run.output.find(prompt) != std::string::npos) {
                // Later searches start here, so the prompt just answered is not taken for a second
                // one.
                answeredAt = run.output.size();
                if (!writeAll(terminal, answer + "\n")) {
                    killed = true;
                    break;
                }
            }
        } else if (run.output.find(prompt, answeredAt) != std::string::npos) {
            killed = true;  // asked again: the answer was wrong
            break;
        }
    }
    if (killed) ::kill(pid, SIGKILL);
    ::close(terminal);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A program that a signal ended keeps the -1 too.
    if (!killed && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

}  // namespace platform

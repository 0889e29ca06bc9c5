#include "Tools/CreateRAR/Writer/PasswordInput.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Tools/CreateRAR/Writer/SourceItems.h"

namespace sweepora::rar {
namespace {

// Turns the terminal's echo off while it lives, when standard input is a terminal.
class HiddenTyping {
public:
    HiddenTyping() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &before_) != 0) return;
        termios quiet = before_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        std::fputs("Password: ", stderr);
    }
    ~HiddenTyping() {
        if (!active_) return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &before_);
        std::fputs("\n", stderr);
    }
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

private:
    termios before_{};
    bool active_ = false;
};

}  // namespace

std::string readPassword(std::size_t maximumLength) {
    HiddenTyping hidden;
    std::string password;
    password.reserve(maximumLength);  // never moved, so no copy is left behind in freed memory
    // One byte at a time, so that nothing after the line is taken from the input.
    for (char byte;;) {
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == '\n') break;
        if (password.size() == maximumLength) throw ArchiveError("the password is too long");
        password.push_back(byte);
    }
    if (password.empty()) throw ArchiveError("no password was given on standard input");
    return password;
}

}  // namespace sweepora::rar

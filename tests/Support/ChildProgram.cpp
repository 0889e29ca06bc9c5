/*
 * Runs a program with its standard input and output on two pipes. The constructor keeps the
 * parent's ends for reading and writing, and the destructor closes them before it signals and
 * reaps the child.
 */
#include "tests/Support/ChildProgram.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ChildProgram::ChildProgram(std::vector<std::string> argv) {
    int in[2], out[2];
    if (::pipe(in) != 0) return;
    if (::pipe(out) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        // Drops the child's spare pipe ends: holding the write end of its own input, the program
        // would never see that input end.
        for (int fd = 3; fd < 256; ++fd) ::close(fd);
        std::vector<char*> args;
        for (auto& arg : argv) args.push_back(arg.data());
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
}

ChildProgram::~ChildProgram() {
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string ChildProgram::line() {
    std::string text;
    char c = 0;
    // The 10000 ms start anew for each byte, not once for the line.
    pollfd wait{output_, POLLIN, 0};
    while (::poll(&wait, 1, 10000) == 1 && ::read(output_, &c, 1) == 1 && c != '\n') text += c;
    return text;
}

void ChildProgram::say(const std::string& text) { (void)!::write(input_, text.data(), text.size()); }

}  // namespace testsupport

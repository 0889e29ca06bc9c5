#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// A program run with pipes to its input and from its output (a private bus, a fake service);
// ended with SIGTERM and waited for when this goes.
class ChildProgram {
public:
    explicit ChildProgram(std::vector<std::string> argv);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The next line of its output, without the line break; what came before ten seconds of
    // silence or the end of its output when no line ends.
    std::string line();
    void say(const std::string& text);

private:
    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
};

}  // namespace testsupport

#pragma once
#include <string>

namespace testsupport {

// A stand-in for the bundle's RAR writer while the object lives: it records its arguments and its
// standard input in "<folder>/args" and "<folder>/stdin", prints `output` (a printf format) and
// exits with `status`. It writes no archive.
class FakeArchiver {
public:
    FakeArchiver(const std::string& folder, const std::string& output = "Creating archive\nDone\n", int status = 0);
    ~FakeArchiver();
    FakeArchiver(const FakeArchiver&) = delete;
    FakeArchiver& operator=(const FakeArchiver&) = delete;

    std::string arguments() const;  // one per line
    std::string standardInput() const;

private:
    std::string folder_;
};

}  // namespace testsupport

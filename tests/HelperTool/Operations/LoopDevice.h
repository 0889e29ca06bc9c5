#pragma once

#include "Platform/Foundation/Process.h"

#include <string>

namespace sweepora::fakes {

/// A loop device over an image file for the length of a test; needs root and losetup. `node()`
/// is its device node ("/dev/loopN"), empty when none could be set up.
class LoopDevice {
public:
    explicit LoopDevice(const std::string& image) {
        platform::ProcessResult ran = platform::Process::runProgram("losetup", {"--find", "--show", "--", image});
        if (ran.succeeded() && ran.standardOutput.starts_with("/dev/loop"))
            node_ = ran.standardOutput.substr(0, ran.standardOutput.find('\n'));
    }
    ~LoopDevice() {
        if (!node_.empty()) platform::Process::runProgram("losetup", {"--detach", node_});
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    const std::string& node() const { return node_; }
    std::string name() const { return node_.substr(node_.rfind('/') + 1); }

private:
    std::string node_;
};

}  // namespace sweepora::fakes

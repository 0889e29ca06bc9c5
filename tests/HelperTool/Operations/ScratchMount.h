#pragma once

#include <string>

#include <sys/mount.h>

namespace sweepora::fakes {

/// A file system mounted at a folder for the length of a test: a fresh tmpfs, or `source` bound
/// there. Mounting needs root; a test checks `mounted()` and skips without it. Declare it after the
/// temporary folder that holds it, so it is unmounted before that folder is removed.
class ScratchMount {
public:
    explicit ScratchMount(std::string at, const std::string& source = {}) : at_(std::move(at)) {
        mounted_ = source.empty() ? ::mount("sweepora-test", at_.c_str(), "tmpfs", 0, nullptr) == 0
                                  : ::mount(source.c_str(), at_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~ScratchMount() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::string at_;
    bool mounted_ = false;
};

}  // namespace sweepora::fakes

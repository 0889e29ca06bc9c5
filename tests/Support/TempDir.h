#pragma once
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Path of `relative` inside the folder.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes `contents` to `relative`, creating parent folders.
    std::string write(const std::string& relative, const std::string& contents = {}) const;
    std::string mkdir(const std::string& relative) const;

private:
    std::string path_;
};

// Overwrites `bytes` at `offset` of the file at `path` in place and sets its access and
// modification times back, as one who knows the identity holds them would: its length and
// modification time are as before, only its change time differs (waited for past the clock's
// granularity). False when a step fails.
bool rewriteInPlace(const std::string& path, long offset, const std::string& bytes);

// A shell script at `path` (parent folders made) standing in for an outside program: "#!/bin/sh",
// then `body`; executable by everyone.
std::string writeScript(const std::string& path, const std::string& body);

// Root of the source tree and of the built bundle, fixed when the tests were built.
std::string sourceDir();
std::string bundleDir();

}  // namespace testsupport

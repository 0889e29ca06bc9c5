#pragma once
#include <optional>
#include <string>

#include "tests/Support/UdevEntry.h"

namespace testsupport {

// A small NTFS volume of a test's own: a 16 MiB image in `folder` made by mkntfs, labelled
// `label`, on a loop device detached at the end, with udev's database entry for the device as
// udev's probe gives it. Every process using it mounts in a private mount namespace of its own
// (`privateMounts`), entered when the process starts. The loop node keeps the system's owner and
// mode (root:disk 0660): what an ordinary user may not read stays so.
class NtfsImage {
public:
    NtfsImage(const std::string& folder, const std::string& label);
    ~NtfsImage();
    NtfsImage(const NtfsImage&) = delete;
    NtfsImage& operator=(const NtfsImage&) = delete;

    // What the machine lacks for the volume (root, the NTFS tools, loop devices, FUSE): a test
    // skips then. Empty when it has it all.
    const std::string& lacking() const { return lacking_; }
    // Why the volume could not be made although the machine has what it needs: a test fails then.
    const std::string& failure() const { return failure_; }
    // Its loop device's node ("/dev/loop3") and name ("loop3").
    const std::string& node() const { return node_; }
    std::string name() const { return node_.substr(node_.rfind('/') + 1); }

private:
    std::string make(const std::string& folder, const std::string& label);

    std::string node_, lacking_, failure_;
    std::optional<UdevEntry> udev_;
};

}  // namespace testsupport

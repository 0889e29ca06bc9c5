/*
 * Builds the volume in steps that each need the one before: image file, NTFS format, loop device,
 * udev entry. The first step to fail gives the failure text, while something the machine lacks is
 * recorded apart and leaves that text empty.
 */
#include "tests/Support/NtfsImage.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "tests/Support/PrivateMounts.h"
#include "tests/Support/ShellCommand.h"

namespace testsupport {

namespace {

// Entered as the process starts, before any thread: see privateMounts.
[[maybe_unused]] const std::string& ownMounts = privateMounts();

}  // namespace

NtfsImage::NtfsImage(const std::string& folder, const std::string& label) { failure_ = make(folder, label); }

std::string NtfsImage::make(const std::string& folder, const std::string& label) {
    const auto lacks = [this](std::string what) {
        lacking_ = std::move(what);
        return std::string();
    };
    if (::geteuid() != 0) return lacks("needs root");
    for (const char* needed : {"/usr/sbin/mkntfs", "/usr/bin/ntfs-3g", "/usr/sbin/losetup", "/usr/sbin/blkid"})
        if (!std::filesystem::exists(needed)) return lacks(std::string("no ") + needed);
    for (const char* device : {"/dev/loop-control", "/dev/fuse"})
        if (!std::filesystem::exists(device)) return lacks(std::string("no ") + device + " here");
    // Asked only after the checks above, so a machine lacking something is reported as that and
    // not as a failure.
    if (!ownMounts.empty()) return ownMounts;
    const std::string image = folder + "/ntfs-" + label + ".img";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (FILE* made = std::fopen(image.c_str(), "w"); !made || std::fclose(made) != 0) return "cannot make " + image;
    // Sized before mkntfs runs, which takes the volume's size from the file: 16 << 20 is 16777216
    // bytes.
    std::filesystem::resize_file(image, 16 << 20, error);
    if (error) return "cannot size " + image + ": " + error.message();
    if (const auto [made, said] = shellCommand("/usr/sbin/mkntfs -F -Q -q -L '" + label + "' '" + image + "'"); !made)
        return "mkntfs failed: " + said;
    const auto [looped, device] = shellCommand("/usr/sbin/losetup --find --show -- '" + image + "'");
    if (!looped || !device.starts_with("/dev/loop")) return "no loop device: " + device;
    // Cuts the line break: "/dev/loop3\n" becomes "/dev/loop3". Set before the udev entry is made,
    // so the destructor detaches the device even when that entry is refused.
    node_ = device.substr(0, device.find('\n'));
    udev_.emplace(node_);
    return udev_->refused();
}

NtfsImage::~NtfsImage() {
    // Ended by hand, since a member would otherwise go only after this body, when the device is
    // already detached.
    udev_.reset();
    if (!node_.empty()) shellCommand("/usr/sbin/losetup --detach " + node_);  // ours only
}

}  // namespace testsupport

/*
 * Provides a block device's udev entry, either by waiting for a running udev or by writing the
 * file itself. Failures are kept as text in `refused_` instead of being thrown, so a caller has to
 * look there before relying on the entry.
 */
#include "tests/Support/UdevEntry.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/Support/ShellCommand.h"

namespace testsupport {

namespace {

constexpr const char* udevData = "/run/udev/data";

bool udevRuns() { return std::filesystem::exists("/run/udev/control"); }

std::optional<std::string> contents(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

UdevEntry::UdevEntry(const std::string& node) {
    // On this path `written_` stays false, so the destructor leaves udev's own entry alone.
    if (udevRuns()) {
        if (const auto [settled, said] = shellCommand("/usr/bin/udevadm settle --timeout=30"); !settled)
            refused_ = "udev does not settle: " + said;
        return;
    }
    const auto [probedOk, probed] = shellCommand("/usr/sbin/blkid -p -o udev -- '" + node + "'");
    // Success alone is not enough: a probe can find a partition table and still report no file
    // system.
    if (!probedOk || probed.find("ID_FS_TYPE=") == std::string::npos) {
        refused_ = "blkid finds no file system on " + node + ": " + probed;
        return;
    }
    write(node, probed);
}

UdevEntry::UdevEntry(const std::string& node, const std::string& properties) { write(node, properties); }

void UdevEntry::write(const std::string& node, const std::string& properties) {
    struct stat st {};
    if (::stat(node.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) {
        refused_ = node + " is no block device";
        return;
    }
    // Device 7:3 gives /run/udev/data/b7:3. The old content must be read before the stream below
    // truncates it.
    path_ = std::string(udevData) + "/b" + std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
    before_ = contents(path_);
    std::error_code error;
    std::filesystem::create_directories(udevData, error);
    std::ofstream entry(path_, std::ios::trunc);
    std::istringstream lines(properties);
    // "ID_FS_TYPE=exfat" is stored as "E:ID_FS_TYPE=exfat".
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) entry << "E:" << line << "\n";
    // Flushed before asking, since buffered text would hide a failed write.
    written_ = static_cast<bool>(entry.flush());
    if (!written_) refused_ = "cannot write " + path_;
}

UdevEntry::~UdevEntry() {
    if (!written_) return;
    if (before_)
        std::ofstream(path_, std::ios::trunc) << *before_;
    else
        ::unlink(path_.c_str());
}

}  // namespace testsupport

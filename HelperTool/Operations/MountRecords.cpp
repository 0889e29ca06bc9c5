#include "HelperTool/Operations/MountRecords.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {
namespace {

using platform::FileDescriptor;

// statx's identifier that no later mount gets (Linux 6.8), which older headers do not name. An
// older kernel leaves it out of the answer's mask.
constexpr unsigned uniqueMountId = 0x4000;

std::string failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// Whether only root can change the open `fd`: root's, and writable by nobody else.
bool rootsAlone(int fd, bool folder) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_uid == 0 && !(status.st_mode & (S_IWGRP | S_IWOTH)) &&
           (folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode) && status.st_nlink == 1);
}

// This thread's mount namespace: mount identifiers say nothing outside it.
std::string namespaceName() {
    struct stat status {};
    return ::stat("/proc/thread-self/ns/mnt", &status) == 0 ? "mounts-" + std::to_string(status.st_ino) : "";
}

}  // namespace

std::optional<MountIdentity> MountIdentity::of(int fd, const platform::ItemIdentity& covered) {
    struct statx status {};
    if (!covered.isRecorded() || ::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) != 0 ||
        !(status.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    MountIdentity identity{status.stx_mnt_id, 0, makedev(status.stx_dev_major, status.stx_dev_minor), covered};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, uniqueMountId, &status) == 0 && status.stx_mask & uniqueMountId)
        identity.uniqueId = status.stx_mnt_id;
    return identity;
}

bool MountRecords::use(bool changes, const std::function<void(std::vector<Record>&)>& visit, std::string& why) const {
    const std::string name = namespaceName();
    if (name.empty()) return why = failed("cannot tell the mount namespace"), false;
    if (changes) platform::FileManager::createDirectory(folder_, true, 0700);
    const FileDescriptor folder(::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen() || !rootsAlone(folder.get(), true))
        return why = folder_ + " is no folder of root's alone", false;
    const FileDescriptor file(
        ::openat(folder.get(), name.c_str(), (changes ? O_RDWR | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen()) return why = failed("cannot open the mount records"), false;
    if (!rootsAlone(file.get(), false)) return why = "the mount records are no file of root's alone", false;
    if (::flock(file.get(), changes ? LOCK_EX : LOCK_SH) != 0)
        return why = failed("cannot lock the mount records"), false;
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(file.get(), buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    // A line: the mount's identifiers and device, the covered folder's device, inode and birth, the user.
    std::vector<Record> records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Record record;
        platform::ItemIdentity& covered = record.mount.covered;
        if (fields >> record.mount.id >> record.mount.uniqueId >> record.mount.device >> covered.device >>
            covered.inode >> covered.born >> record.uid)
            records.push_back(record);
    }
    visit(records);
    if (!changes) return true;
    std::string written;
    for (const Record& record : records) {
        const platform::ItemIdentity& covered = record.mount.covered;
        for (const std::uint64_t field : {record.mount.id, record.mount.uniqueId, record.mount.device, covered.device,
                                          covered.inode})
            written += std::to_string(field) + " ";
        written += std::to_string(covered.born) + " " + std::to_string(record.uid) + "\n";
    }
    if (::ftruncate(file.get(), 0) != 0 ||
        ::pwrite(file.get(), written.data(), written.size(), 0) != static_cast<ssize_t>(written.size()))
        return why = failed("cannot write the mount records"), false;
    return true;
}

bool MountRecords::add(const MountIdentity& made, std::uint32_t uid, const std::vector<std::uint64_t>& mountedIds,
                       std::string& why) const {
    return use(
        true,
        [&](std::vector<Record>& records) {
            std::erase_if(records, [&](const Record& record) {
                return record.mount.id == made.id || std::ranges::find(mountedIds, record.mount.id) == mountedIds.end();
            });
            records.push_back({made, uid});
        },
        why);
}

bool MountRecords::madeFor(const MountIdentity& mount, std::uint32_t uid) const {
    bool found = false;
    std::string why;
    const bool read = use(
        false,
        [&](std::vector<Record>& records) {
            found = std::ranges::any_of(records, [&](const Record& r) { return r.mount == mount && r.uid == uid; });
        },
        why);
    if (!read) SWEEPORA_SYSLOG(notice, why);
    return found;
}

void MountRecords::remove(const MountIdentity& mount) const {
    std::string why;
    if (!use(
            true,
            [&](std::vector<Record>& records) {
                std::erase_if(records, [&](const Record& r) { return r.mount == mount; });
            },
            why))
        SWEEPORA_SYSLOG(error, why);
}

}  // namespace sweepora

#include "Platform/System/RootGate.h"

#include "Platform/System/LoginAccounts.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <vector>

namespace platform {
namespace {

// The kernel's form of an access ACL: a version, then entries of tag, permissions and id.
constexpr std::uint32_t aclVersion = 2;
enum AclTag : std::uint16_t { userObj = 0x01, user = 0x02, groupObj = 0x04, group = 0x08, mask = 0x10, other = 0x20 };
constexpr std::uint16_t aclWrite = 0x02;
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};

struct Writers {
    std::vector<uid_t> users;
    std::vector<gid_t> groups;
    bool others = false;
    bool unreadable = false;
};

// Who besides the owner may write the folder: its mode, or its ACL when it has one (whose named
// entries and owning group the mask bounds, and the mode's group bits are that mask).
Writers writersOf(int fd, const struct stat& folder) {
    Writers writers;
    writers.others = (folder.st_mode & S_IWOTH) != 0;
    const bool maskWrites = (folder.st_mode & S_IWGRP) != 0;
    std::array<char, 4096> acl;
    const ssize_t length = ::fgetxattr(fd, "system.posix_acl_access", acl.data(), acl.size());
    if (length < 0) {
        if (errno != ENODATA && errno != ENOTSUP) writers.unreadable = true;
        else if (maskWrites) writers.groups.push_back(folder.st_gid);
        return writers;
    }
    const std::size_t size = static_cast<std::size_t>(length);
    std::uint32_t version = 0;
    if (size < sizeof version || (size - sizeof version) % sizeof(AclEntry) != 0) {
        writers.unreadable = true;
        return writers;
    }
    std::memcpy(&version, acl.data(), sizeof version);
    if (version != aclVersion) writers.unreadable = true;
    for (std::size_t at = sizeof version; at < size; at += sizeof(AclEntry)) {
        AclEntry entry{};
        std::memcpy(&entry, acl.data() + at, sizeof entry);
        if (!(entry.permissions & aclWrite) || !maskWrites) continue;
        if (entry.tag == AclTag::user) writers.users.push_back(entry.id);
        if (entry.tag == AclTag::group) writers.groups.push_back(entry.id);
        if (entry.tag == AclTag::groupObj) writers.groups.push_back(folder.st_gid);
    }
    return writers;
}

}  // namespace

RootGate::RootGate(std::optional<uid_t> requester)
    : requester_(requester), person_(requester.value_or(::geteuid())) {}

RootGate::Verdict RootGate::item(const struct stat& now, const ItemIdentity& scanned) const {
    if (scanned.isRecorded() && !scanned.isMetBy(ItemIdentity::of(now))) return Verdict::changed;
    return entry(now);
}

RootGate::Verdict RootGate::entry(const struct stat& now) const {
    return requester_ && LoginAccounts::isAnotherPersons(now.st_uid, *requester_) ? Verdict::anotherPersons
                                                                                  : Verdict::admitted;
}

RootGate::Verdict RootGate::folder(int fd, const struct stat& now) const {
    // Its owner may give himself any right on it.
    if (!isThePersonOrRoot(now.st_uid)) return Verdict::othersCanChange;
    const Writers writers = writersOf(fd, now);
    bool others = writers.others || writers.unreadable;
    for (const uid_t user : writers.users) others = others || !isThePersonOrRoot(user);
    for (const gid_t group : writers.groups) others = others || groupHoldsOthers(group);
    return others ? Verdict::othersCanChange : Verdict::admitted;
}

// A group holds another account when the group lists a member other than the person and root, or
// an account of the user database has it as its own group. One that cannot be read holds others.
bool RootGate::groupHoldsOthers(gid_t group) const {
    if (const auto known = groups_.find(group); known != groups_.end()) return known->second;
    bool others = true;
    std::vector<char> buffer(1 << 16);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        others = false;
        std::vector<char> userBuffer(1 << 14);
        for (char** member = found->gr_mem; member && *member && !others; ++member) {
            passwd account{}, *user = nullptr;
            others = ::getpwnam_r(*member, &account, userBuffer.data(), userBuffer.size(), &user) != 0 || !user ||
                     !isThePersonOrRoot(user->pw_uid);
        }
        if (FILE* accounts = others ? nullptr : std::fopen("/etc/passwd", "re")) {
            passwd account{}, *user = nullptr;
            while (!others && ::fgetpwent_r(accounts, &account, userBuffer.data(), userBuffer.size(), &user) == 0)
                others = user->pw_gid == group && !isThePersonOrRoot(user->pw_uid);
            std::fclose(accounts);
        }
    }
    groups_.emplace(group, others);
    return others;
}

}  // namespace platform

/*
 * Identifies the process at the other end of a socket and decides whether it meets a requirement.
 * refusal asks the kernel for the peer's uid, gid and pid, checks the uid list, then has readImage
 * look up the running executable through /proc, and compares its path, file identity, owner and
 * mode with what is required. An empty text means accepted, and a peer that cannot be identified
 * is refused.
 */
#include "Platform/XPC/PeerCheck.h"

#include <errno.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

std::optional<std::string> readLink(const std::string& path)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    // readlink cuts a long target silently, so a completely filled buffer counts as possibly cut
    // and is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

std::optional<std::vector<std::uint32_t>> parseUids(const std::string& text)
{
    std::vector<std::uint32_t> uids;
    std::size_t start = 0;
    // The <= gives a trailing comma one more, empty item, which fails the list: "1000," has size 5
    // and start reaches 5. For "1000,1001" start goes 0, 5, 10 and the loop ends.
    while (start <= text.size()) {
        auto end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        auto first = text.data() + start, last = text.data() + end;
        while (first < last && *first == ' ')
            ++first;
        while (last > first && last[-1] == ' ')
            --last;
        std::uint32_t uid;
        auto [stop, error] = std::from_chars(first, last, uid);
        // The whole item must be digits that fit in 32 bits, so "10x", "-1" and "4294967296" each
        // fail the list.
        if (first == last || error != std::errc() || stop != last)
            return std::nullopt;
        uids.push_back(uid);
        start = end + 1;
    }
    return uids;
}

// The process at the other end of `socket`, held so its pid cannot pass to another process.
int peerPidfd(int socket, pid_t pid)
{
#ifndef SO_PEERPIDFD
    constexpr int SO_PEERPIDFD = 77;
#endif
    int pidfd = -1;
    socklen_t length = sizeof pidfd;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERPIDFD, &pidfd, &length) == 0 && pidfd >= 0)
        return pidfd;
    // Older kernels: taken after the fact, so the check below only proves the pid still lives.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// Whether the process of `pidfd` still runs, so what was read under its pid was its own.
bool stillRuns(int pidfd)
{
    // Signal 0 delivers nothing and only tests the process; EPERM means it exists but we may not
    // signal it.
    return ::syscall(SYS_pidfd_send_signal, pidfd, 0, nullptr, 0) == 0 || errno == EPERM;
}

}  // namespace

std::optional<PeerRequirement> PeerRequirement::fromSettings(const std::map<std::string, std::string>& settings)
{
    PeerRequirement requirement;
    // An empty setting leaves the list empty, which refusal takes as any uid. A malformed one
    // fails the whole result rather than yield a shorter list.
    if (auto it = settings.find("AllowedUIDs"); it != settings.end() && !it->second.empty()) {
        auto uids = parseUids(it->second);
        if (!uids)
            return std::nullopt;
        requirement.allowedUids = std::move(*uids);
    }
    if (auto it = settings.find("ExecutablePath"); it != settings.end())
        requirement.executablePath = it->second;
    if (auto it = settings.find("RequireRootOwnedExecutable"); it != settings.end())
        requirement.requireRootOwnedExecutable = it->second == "true" || it->second == "yes" || it->second == "1";
    return requirement;
}

std::optional<PeerInfo> PeerCheck::credentials(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.pid <= 0)
        return std::nullopt;
    return PeerInfo{credentials.uid, credentials.gid, credentials.pid, {}, 0, 0, 0, 0};
}

bool PeerCheck::readImage(int socket, PeerInfo& peer) {
    // Taken before /proc is read and tested after it: if the process ended in between, its pid may
    // name another one, so what was read is dropped.
    const int pidfd = peerPidfd(socket, peer.pid);
    if (pidfd < 0) return false;
    const std::string image = "/proc/" + std::to_string(peer.pid) + "/exe";
    auto executable = readLink(image);
    struct stat st{};
    const bool read = executable && ::stat(image.c_str(), &st) == 0 && stillRuns(pidfd);
    ::close(pidfd);
    if (!read) return false;
    peer.executablePath = std::move(*executable);
    peer.imageDevice = static_cast<std::uint64_t>(st.st_dev);
    peer.imageInode = static_cast<std::uint64_t>(st.st_ino);
    peer.imageOwner = static_cast<std::uint32_t>(st.st_uid);
    peer.imageMode = static_cast<std::uint32_t>(st.st_mode);
    return true;
}

std::optional<PeerInfo> PeerCheck::identify(int socket) {
    auto peer = credentials(socket);
    if (!peer || !readImage(socket, *peer)) return std::nullopt;
    return peer;
}

std::string PeerCheck::refusal(int socket, const PeerRequirement& requirement, PeerInfo* info)
{
    // The kernel's word on the uid comes first: a user who is refused costs no look at its process.
    auto peer = credentials(socket);
    if (!peer)
        return "the peer cannot be identified";
    // Filled before the uid check, so the caller can log the pid of a peer refused for its uid;
    // the image fields are still zero then.
    if (info)
        *info = *peer;
    const auto& uids = requirement.allowedUids;
    if (!uids.empty() && std::find(uids.begin(), uids.end(), peer->uid) == uids.end())
        return "uid " + std::to_string(peer->uid) + " is not allowed";
    if (!readImage(socket, *peer)) return "the peer cannot be identified";
    if (info) *info = *peer;
    if (requirement.executablePath.empty() && !requirement.requireRootOwnedExecutable)
        return {};

    // The running image itself, even when its path was replaced since it started.
    if (!requirement.executablePath.empty()) {
        // The /proc link gives a resolved path, so symbolic links in the required path are
        // resolved too; if that fails, it is compared as written.
        char* canonical = ::realpath(requirement.executablePath.c_str(), nullptr);
        const std::string expected = canonical ? canonical : requirement.executablePath;
        std::free(canonical);
        struct stat wanted{};
        // The path alone is not enough: a new file put at the same path has another inode, so a
        // peer still running the old one is refused.
        if (peer->executablePath != expected || ::stat(expected.c_str(), &wanted) != 0 ||
            wanted.st_dev != peer->imageDevice || wanted.st_ino != peer->imageInode)
            return "executable " + peer->executablePath + " is not " + expected;
    }
    // With allowPeerOwnedExecutable, a peer of uid 1000 may run an image owned by 1000 with mode
    // 0755, while mode 0775 is refused for its group write bit.
    const bool ownerMay = peer->imageOwner == 0 || (requirement.allowPeerOwnedExecutable && peer->imageOwner == peer->uid);
    if (requirement.requireRootOwnedExecutable && (!ownerMay || (peer->imageMode & (S_IWGRP | S_IWOTH))))
        return "executable " + peer->executablePath + " is not owned and writable by root (or the peer) alone";
    return {};
}

}  // namespace platform

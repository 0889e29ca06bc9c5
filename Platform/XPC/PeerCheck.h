#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Who is on the other end of a socket, as the kernel tells it.
struct PeerInfo {
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::int32_t pid = 0;
    std::string executablePath;  // of the peer process, resolved by the kernel
    // The running image, read while the process was known to be the one that connected.
    std::uint64_t imageDevice = 0, imageInode = 0;
    std::uint32_t imageOwner = 0, imageMode = 0;
};

// What a peer must be for a connection to be accepted: our form of a code-signature requirement.
// An empty list or path accepts any.
struct PeerRequirement {
    std::vector<std::uint32_t> allowedUids;
    std::string executablePath;  // the one program allowed to connect
    bool requireRootOwnedExecutable = false;
    // With requireRootOwnedExecutable: an image owned by the peer's own uid (and writable by it
    // alone) passes too, for a program that user keeps in its own folder.
    bool allowPeerOwnedExecutable = false;

    // From settings: "AllowedUIDs" (comma-separated numbers), "ExecutablePath",
    // "RequireRootOwnedExecutable" ("true", "yes" or "1"). Unknown keys are ignored; a malformed
    // uid list yields nullopt so a typo never widens the requirement.
    static std::optional<PeerRequirement> fromSettings(const std::map<std::string, std::string>& settings);
};

// Checks a connected socket's peer before anything is read from it.
class PeerCheck {
public:
    // SO_PEERCRED, then the executable of the peer's process, read through a pidfd of the peer
    // (SO_PEERPIDFD) so a reused pid cannot stand in for it; nullopt when either is unknown.
    static std::optional<PeerInfo> identify(int socket);
    // Empty when the peer of `socket` satisfies `requirement`; otherwise why it does not. The uid
    // is compared before anything of the peer's process is read. `info` receives what was read of
    // the peer's identity (only its credentials, for a uid not allowed).
    static std::string refusal(int socket, const PeerRequirement& requirement, PeerInfo* info = nullptr);

private:
    // SO_PEERCRED alone: uid, gid and pid.
    static std::optional<PeerInfo> credentials(int socket);
    // Adds the running image of `peer`'s process; false when it cannot be read.
    static bool readImage(int socket, PeerInfo& peer);
};

}  // namespace platform

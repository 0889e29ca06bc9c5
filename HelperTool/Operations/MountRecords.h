#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/ItemIdentity.h"

namespace sweepora {

/// A mount as long as it stays mounted: the kernel's identifier of it, which a later mount may
/// get once it is gone; the one no later mount gets, where the kernel gives it (0 otherwise); its
/// file system's device number; and the folder it covers, its birth included. Where the kernel
/// names no mount for good, a later mount of the same device may take both numbers, but not on the
/// very folder this one covered once that is made again (as the desktop does for each mount).
struct MountIdentity {
    std::uint64_t id = 0;
    std::uint64_t uniqueId = 0;
    std::uint64_t device = 0;
    platform::ItemIdentity covered;

    /// The mount the open `fd` lies on, covering the folder `covered`.
    static std::optional<MountIdentity> of(int fd, const platform::ItemIdentity& covered);
    bool operator==(const MountIdentity&) const = default;
};

/// The mounts the helper made, each with the user it made it for: what no mount table tells, since
/// a mount of root's at a user's place looks like any other. Kept in a file of root's alone in
/// `folder` (made when missing), one for each mount namespace, so that the helper knows them when
/// it starts again; the records of mounts gone meanwhile are dropped whenever one is added.
class MountRecords {
public:
    explicit MountRecords(std::string folder) : folder_(std::move(folder)) {}

    /// Notes `made` as made for `uid`, dropping the records of mounts not among `mountedIds` (the
    /// table's identifiers). False, with `why`, when it cannot be noted.
    bool add(const MountIdentity& made, std::uint32_t uid, const std::vector<std::uint64_t>& mountedIds,
             std::string& why) const;
    /// Whether `mount` was made for `uid`.
    bool madeFor(const MountIdentity& mount, std::uint32_t uid) const;
    /// Forgets `mount`, taken away.
    void remove(const MountIdentity& mount) const;

private:
    struct Record {
        MountIdentity mount;
        std::uint32_t uid = 0;
    };
    // Reads the records under the file's lock and hands them to `visit`; writes back what it left
    // when it `changes` them. False, with `why`, when the file cannot be used.
    bool use(bool changes, const std::function<void(std::vector<Record>&)>& visit, std::string& why) const;

    std::string folder_;
};

}  // namespace sweepora

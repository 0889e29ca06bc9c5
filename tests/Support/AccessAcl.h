#pragma once

#include <sys/types.h>
#include <sys/xattr.h>

#include <cstdint>
#include <string>

namespace testsupport {

// Gives `folder` an access ACL in the kernel's form that lets the named `user` write it, under a
// mask that lets that write through or not (the mode's group bits are the mask); false where the
// file system keeps no ACLs.
inline bool grantWrite(const std::string& folder, uid_t user, bool maskWrites = true) {
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    struct Acl {
        std::uint32_t version;
        Entry entries[5];
    };
    const std::uint16_t mask = maskWrites ? 7 : 5;
    const Acl acl{2, {{0x01, 7, ~0u}, {0x02, 7, user}, {0x04, 5, ~0u}, {0x10, mask, ~0u}, {0x20, 5, ~0u}}};
    return ::setxattr(folder.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) == 0;
}

}  // namespace testsupport

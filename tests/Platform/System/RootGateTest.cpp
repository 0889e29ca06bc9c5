#include "Platform/System/RootGate.h"

#include "Platform/Foundation/FileDescriptor.h"
#include "tests/Support/AccessAcl.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using platform::RootGate;
using Verdict = RootGate::Verdict;

constexpr uid_t person = 61000, other = 61001;

// Who may add to or rename in a folder, as the gate of a removal for `person` tells it: only
// root and the person, or someone else by the folder's owner, group, others' bits or ACL.
TEST(RootGate, AFolderIsOpenWhenAnyoneButRootAndThePersonMayChangeIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give folders to others";
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        std::optional<std::pair<uid_t, bool>> acl;  // a named user's write, and whether the mask lets it
        Verdict verdict;
    };
    const Case cases[] = {
        {"the person's own", person, person, 0755, {}, Verdict::admitted},
        {"root's", 0, 0, 0755, {}, Verdict::admitted},
        {"writable by a group only root is in", person, 0, 0775, {}, Verdict::admitted},
        {"writable by a group of unknown members", 0, other, 0775, {}, Verdict::othersCanChange},
        {"writable by all", 0, 0, 0777, {}, Verdict::othersCanChange},
        {"sticky and writable by all", 0, 0, 01777, {}, Verdict::othersCanChange},
        {"another's, closed", other, other, 0700, {}, Verdict::othersCanChange},
        {"an ACL's named other user", 0, 0, 0775, std::pair{other, true}, Verdict::othersCanChange},
        {"an ACL's named other user under a mask without write", 0, 0, 0755, std::pair{other, false}, Verdict::admitted},
        {"an ACL's named person", 0, 0, 0775, std::pair{person, true}, Verdict::admitted},
    };
    testsupport::TempDir dir;
    const RootGate gate(person);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.mkdir(c.what);
        ASSERT_EQ(::chown(folder.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        if (c.acl && !testsupport::grantWrite(folder, c.acl->first, c.acl->second)) GTEST_SKIP() << "no ACLs here";
        const platform::FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat now {};
        ASSERT_EQ(::fstat(fd.get(), &now), 0);
        EXPECT_EQ(gate.folder(fd.get(), now), c.verdict);
    }
}

}  // namespace

#include "Platform/Foundation/DirectoryEnumerator.h"

#include "tests/Platform/Foundation/TestHelpers.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using platform::DirectoryEnumerator;
using testsupport::TempDir;

// A folder too large for one read of its listing is still listed whole, once, in byte order.
TEST(DirectoryEnumeratorTest, ListsALargeFolderWholeInByteOrder) {
    TempDir dir;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        std::string name = "item-with-a-rather-long-name-" + std::to_string(i * 7919 % 3000);
        if (i % 100 == 0) name += "\xE9";  // not UTF-8: sorts after every ASCII name of the same prefix
        dir.write("big/" + name, "");
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());

    std::vector<std::string> names;
    DirectoryEnumerator enumerator(dir / "big");
    while (auto entry = enumerator.nextObject()) names.push_back(entry->values.name);
    EXPECT_EQ(names, expected);
}

// Write access is answered for the user the walk runs as, not the one that started the process.
TEST(DirectoryEnumeratorTest, WritableFollowsTheWalkingUser) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to create files owned by someone else";
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    chmod(dir.mkdir("root").c_str(), 0755);
    chmod(dir.write("root/shared", "x").c_str(), 0666);
    chmod(dir.write("root/private", "x").c_str(), 0644);

    const std::string root = dir / "root";
    const auto writable = [&] {
        std::map<std::string, bool> answers;
        DirectoryEnumerator enumerator(root);
        while (auto entry = enumerator.nextObject()) answers[entry->values.name] = entry->values.isWritable;
        return answers;
    };
    EXPECT_EQ(writable(), (std::map<std::string, bool>{{"private", true}, {"shared", true}}));
    EXPECT_TRUE(foundationtest::asUnprivilegedUser(
        [&] { return writable() == std::map<std::string, bool>{{"private", false}, {"shared", true}}; }));
}

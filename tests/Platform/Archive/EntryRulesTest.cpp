#include <gtest/gtest.h>

#include "Platform/Archive/EntryRules.h"

namespace platform {
namespace {

using Type = ArchiveEntryInfo::Type;

ArchiveEntryInfo entry(std::string name, Type type, std::string target = {}) {
    ArchiveEntryInfo info;
    info.pathname = std::move(name);
    info.type = type;
    info.linkTarget = std::move(target);
    return info;
}

TEST(EntryRules, RefusesWhatWouldLandOutsideTheFolder) {
    struct Case {
        ArchiveEntryInfo entry;
        bool refused;
    };
    const std::vector<Case> cases{
        {entry("a/b.txt", Type::file), false},
        {entry("./a/./b.txt", Type::file), false},
        {entry("a/..b", Type::file), false},
        {entry("/etc/passwd", Type::file), true},
        {entry("../escape.txt", Type::file), true},
        {entry("a/../../escape.txt", Type::file), true},
        {entry("a/..", Type::directory), true},
        {entry("", Type::file), true},
        {entry(".", Type::directory), true},
        {entry("link", Type::symlink, "a/b.txt"), false},
        {entry("a/link", Type::symlink, "../b.txt"), false},
        {entry("a/link", Type::symlink, "../../b.txt"), true},
        {entry("link", Type::symlink, "/etc/passwd"), true},
        {entry("link", Type::symlink, ""), true},
        {entry("hard", Type::hardlink, "a/b.txt"), false},
        {entry("hard", Type::hardlink, "../outside"), true},
        {entry("hard", Type::hardlink, "/etc/shadow"), true},
        {entry("device", Type::other), true},
    };
    for (const auto& [info, refused] : cases) {
        EntryRules rules;
        EXPECT_EQ(rules.refusal(info).has_value(), refused) << info.pathname << " -> " << info.linkTarget;
    }
}

TEST(EntryRules, NothingIsWrittenThroughALinkOfTheSameArchive) {
    EntryRules rules;
    EXPECT_FALSE(rules.refusal(entry("inside", Type::symlink, "sub")));
    EXPECT_TRUE(rules.refusal(entry("inside/file.txt", Type::file)));
    EXPECT_TRUE(rules.refusal(entry("inside/deeper/file.txt", Type::file)));
    EXPECT_FALSE(rules.refusal(entry("insider/file.txt", Type::file)));
}

}  // namespace
}  // namespace platform

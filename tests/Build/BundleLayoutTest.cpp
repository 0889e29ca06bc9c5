#include <gtest/gtest.h>

#include <filesystem>

#include "tests/Support/TempDir.h"

namespace fs = std::filesystem;

TEST(BundleLayout, ExecutablesAndResourcesAreInPlace) {
    const fs::path contents = fs::path(testsupport::bundleDir()) / "Contents";
    for (const char* relative : {"MacOS/Sweepora",
                                 "XPCServices/SweeporaXPCService.xpc/Contents/MacOS/SweeporaXPCService",
                                 "Library/LaunchServices/com.velmora.Sweepora.HelperTool"}) {
        const fs::path p = contents / relative;
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
        EXPECT_NE(fs::status(p).permissions() & fs::perms::owner_exec, fs::perms::none) << p;
    }
    EXPECT_TRUE(fs::is_regular_file(contents / "Info.plist"));
    EXPECT_TRUE(fs::is_directory(contents / "Resources"));
}

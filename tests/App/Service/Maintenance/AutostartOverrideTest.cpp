/*
 * Checks how AutostartOverride switches a system-wide autostart entry off and on for one user by
 * means of a file of the same name in the user's autostart folder. The fixture redirects the
 * autostart locations into a temporary folder, so real files are written there and read back. hide
 * and show return error codes, so a false result means success. The tests cover the plain round
 * trip, which texts count as hiding, and a user's own entry that must survive both calls, even
 * when it is huge.
 */
#include "App/Service/Maintenance/AutostartOverride.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "tests/Support/PeakMemory.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using platform::FileManager;
using platform::Locations;

class AutostartOverrideTest : public ::testing::Test {
protected:
    AutostartOverrideTest() : places(dir.path()) {}
    // Creates the system folder when needed and returns the entry's full path, which is the form
    // the override functions are given.
    std::string systemEntry(const std::string& name) {
        const std::string path = Locations::systemAutostart() + "/" + name;
        FileManager::createDirectory(Locations::systemAutostart(), true);
        FileManager::writeAtomically(path, "[Desktop Entry]\nExec=agent\n");
        return path;
    }
    // The order of these two members matters: places is built from dir.path(), so dir must be
    // constructed first, and it is destroyed last.
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places;
};

// Off writes the user's hiding entry (the user's folder made if need be), on removes it; the
// system's file stays as it was throughout.
TEST_F(AutostartOverrideTest, OffAndOnTouchOnlyTheUsersOverride) {
    const std::string entry = systemEntry("agent.desktop");
    const std::string mine = Locations::autostart() + "/agent.desktop";
    EXPECT_EQ(AutostartOverride::overridePath(entry), mine);
    EXPECT_FALSE(AutostartOverride::hides(entry));
    ASSERT_FALSE(AutostartOverride::hide(entry));
    EXPECT_TRUE(AutostartOverride::hides(entry));
    // An absent file becomes an empty string here, so the search fails as an ordinary test failure
    // instead of reading an empty optional.
    EXPECT_NE(FileManager::contentsOfFile(mine).value_or("").find("Hidden=true"), std::string::npos);
    EXPECT_FALSE(AutostartOverride::hide(entry)) << "hiding twice is no failure";
    ASSERT_FALSE(AutostartOverride::show(entry));
    EXPECT_FALSE(FileManager::fileExists(mine));
    EXPECT_FALSE(AutostartOverride::show(entry)) << "nothing to show again";
    EXPECT_EQ(FileManager::contentsOfFile(entry), "[Desktop Entry]\nExec=agent\n");
}

// Only Hidden=true in the [Desktop Entry] group hides; an entry of the user's own under the same
// name is never replaced.
TEST_F(AutostartOverrideTest, WhatCountsAsHidingAndWhatIsNeverReplaced) {
    const std::string entry = systemEntry("agent.desktop");
    const std::string mine = Locations::autostart() + "/agent.desktop";
    FileManager::createDirectory(Locations::autostart(), true);
    // The second row allows spaces around key and value and a carriage return at the line's end.
    // The last two rows hold the right key in the wrong place: under another group, and before any
    // group header.
    const std::pair<const char*, bool> cases[] = {
        {"[Desktop Entry]\nHidden=true\n", true},
        {"[Desktop Entry]\n  Hidden = true \r\n", true},
        {"[Desktop Entry]\nHidden=false\n", false},
        {"[Desktop Entry]\nExec=mine\n[Desktop Action x]\nHidden=true\n", false},
        {"Hidden=true\n", false},
    };
    for (const auto& [text, hiding] : cases) {
        // Each round replaces the same override file, so hides must judge the text that is there
        // now and not an earlier answer.
        FileManager::writeAtomically(mine, text);
        EXPECT_EQ(AutostartOverride::hides(entry), hiding) << text;
    }
    FileManager::writeAtomically(mine, "[Desktop Entry]\nExec=mine\n");
    // The two calls differ on a foreign entry: hide cannot do its work and reports file_exists,
    // while show has no hiding entry to remove and reports no error. Neither may alter the text.
    EXPECT_EQ(AutostartOverride::hide(entry), std::make_error_code(std::errc::file_exists));
    EXPECT_FALSE(AutostartOverride::show(entry));
    EXPECT_EQ(FileManager::contentsOfFile(mine), "[Desktop Entry]\nExec=mine\n");
}

// An override of gigabytes (sparse here) that starts as a hiding entry is never read whole: it is
// the user's own entry, kept, and the switch says so.
TEST_F(AutostartOverrideTest, AnOverrideLargerThanAnyEntryIsTheUsersOwnAndIsNeverReadWhole) {
    const std::string entry = systemEntry("agent.desktop");
    const std::string mine = Locations::autostart() + "/agent.desktop";
    FileManager::createDirectory(Locations::autostart(), true);
    FileManager::writeAtomically(mine, "[Desktop Entry]\nHidden=true\n");
    // Growing the file keeps the hiding text at its start and adds zero bytes up to 3 GiB, so a
    // check of the beginning alone would be fooled. The LL suffix is needed because 3 << 30 does
    // not fit a 32-bit int.
    std::filesystem::resize_file(mine, 3LL << 30);
    const auto peak = testsupport::peakBytesOf([&] {
        // Wrong answers are thrown from the measured function, and the assertion on peak below
        // then reports them as a missing value.
        if (AutostartOverride::hides(entry) || AutostartOverride::isOverride(mine))
            throw std::runtime_error("taken for the hiding override");
        if (AutostartOverride::hide(entry) != std::make_error_code(std::errc::file_exists) ||
            AutostartOverride::show(entry))
            throw std::runtime_error("not kept as the user's own");
    });
    ASSERT_TRUE(peak.has_value()) << "read as a hiding override, or ran out of memory";
    // The limit of 16 MiB is 1/192 of the file's size, so reading the file whole cannot stay under
    // it.
    EXPECT_LT(*peak, 16LL << 20);
    EXPECT_EQ(std::filesystem::file_size(mine), 3ULL << 30);
}

}  // namespace
}  // namespace sweepora

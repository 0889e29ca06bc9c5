#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"

#include "tests/Platform/Foundation/TestHelpers.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::UserDefaults;

TEST(UserDefaultsTest, PersistsPerDomainUnderPreferences) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    UserDefaults defaults("com.example.test");
    EXPECT_EQ(defaults.filePath(), platform::Locations::preferences() + "/com.example.test.plist");
    EXPECT_FALSE(defaults.object("velmoraNHasLaunchedOnce"));
    EXPECT_FALSE(defaults.boolForKey("velmoraNHasLaunchedOnce"));

    EXPECT_TRUE(defaults.set("velmoraNHasLaunchedOnce", true));
    EXPECT_TRUE(defaults.set("HelperTool", "1.0.0"));
    EXPECT_TRUE(defaults.set("count", 5));
    EXPECT_TRUE(defaults.set("ratio", 0.25));

    UserDefaults again("com.example.test");
    EXPECT_TRUE(again.boolForKey("velmoraNHasLaunchedOnce"));
    EXPECT_EQ(again.stringForKey("HelperTool"), "1.0.0");
    EXPECT_EQ(again.integerForKey("count"), 5);
    EXPECT_EQ(again.doubleForKey("count"), 5.0);
    EXPECT_EQ(again.doubleForKey("ratio"), 0.25);
    EXPECT_EQ(again.integerForKey("ratio"), 0);
    EXPECT_FALSE(again.stringForKey("count"));
    auto onDisk = platform::PropertyList::readFile(defaults.filePath());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->find("count")->asInteger(), 5);

    // A change by another writer is seen, and writing keeps the other writer's keys.
    EXPECT_TRUE(again.removeObject("count"));
    EXPECT_TRUE(again.set("fromOther", "x"));
    EXPECT_FALSE(defaults.object("count"));
    EXPECT_TRUE(defaults.set("mine", 1));
    EXPECT_EQ(again.stringForKey("fromOther"), "x");
    EXPECT_EQ(again.integerForKey("mine"), 1);
    EXPECT_EQ(UserDefaults("other.domain").object("mine"), std::nullopt);
}

TEST(UserDefaultsTest, RegisteredDefaultsAnswerButAreNotWritten) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    UserDefaults defaults("com.example.registered");
    defaults.registerDefaults({{"SweeporaSwitchLanguageService", "en"}, {"limit", 10}});
    EXPECT_EQ(defaults.stringForKey("SweeporaSwitchLanguageService"), "en");
    EXPECT_TRUE(defaults.set("limit", 20));
    EXPECT_EQ(defaults.integerForKey("limit"), 20);
    EXPECT_TRUE(defaults.removeObject("limit"));
    EXPECT_EQ(defaults.integerForKey("limit"), 10);
    auto onDisk = platform::PropertyList::readFile(defaults.filePath());
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(onDisk->asDictionary()->empty());
}

TEST(UserDefaultsTest, UnwritableFolderFailsButKeepsTheValue) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    dir.write("home/" + platform::Locations::userName() + "/.config", "a file where the folder should be");
    UserDefaults defaults("com.example.blocked");
    EXPECT_FALSE(defaults.set("key", 1));
    EXPECT_EQ(defaults.integerForKey("key"), 1);
}

#include "App/Service/Maintenance/MaintenanceServices.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "tests/App/Service/Junk/JunkTestSupport.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace junktest {
namespace {

auto maintenance = [](auto&&... arguments) { MaintenanceServices::scanMaintenance(arguments...); };

std::vector<std::string> titles(const std::vector<DetailInfoPtr>& nodes) {
    std::vector<std::string> result;
    for (const auto& node : nodes) result.push_back(node->title);
    std::sort(result.begin(), result.end());
    return result;
}

// Every entry starts unticked, in a ticked category or a mixed one (left by ticks before a re-scan):
// a clean takes a program off the desktop's start, which a person chooses entry by entry.
TEST(MaintenanceScanTest, ListsTheTopLevelOfEachItemCategoryUntickedAndAnswersTheUtilitiesEmpty) {
    testsupport::TempDir dir;
    dir.write("user/a.desktop", "[Desktop Entry]\n");
    dir.write("user/.hidden.desktop", "x");
    dir.write("user/empty.desktop", "");
    dir.write("user/bundle/inner/b.txt", "12345");
    dir.write("system/c.desktop", "abc");
    dir.write("mixed/d.desktop", "[Desktop Entry]\n");
    const FeatureInfo info = feature(9, {{CategoryKind::Clean, {{dir / "user", "Folder"}, {dir / "system", "Folder"}}, 1},
                                         {CategoryKind::Battery, {}},
                                         {CategoryKind::Sleep, {}},
                                         {CategoryKind::DNS, {}},
                                         {CategoryKind::Clean, {{dir / "mixed", "Folder"}}, -1}});
    const Record record = run(maintenance, info, "pro");

    EXPECT_TRUE(record.mainThreadOnly);
    EXPECT_EQ(record.dones, 1);
    ASSERT_EQ(record.results.size(), 5u);
    const auto& items = record.results.at(0).first;
    EXPECT_EQ(titles(items), (std::vector<std::string>{"a.desktop", "bundle", "c.desktop"}));
    for (size_t j = 0; j < items.size(); ++j) {
        EXPECT_EQ(items[j]->findex, static_cast<int64_t>(j));
        EXPECT_EQ(items[j]->state, 0) << items[j]->title;
        for (const auto& inner : items[j]->children) EXPECT_EQ(inner->state, 0) << items[j]->title;
    }
    ASSERT_EQ(record.results.at(4).first.size(), 1u);
    EXPECT_EQ(record.results.at(4).first[0]->state, 0);
    EXPECT_EQ(sizeOf(record.results.at(0)), 16 + 5 + 3);
    // The empty file is seen, not listed.
    EXPECT_NE(std::find_if(record.paths.begin(), record.paths.end(),
                           [](const std::string& p) { return p.ends_with("empty.desktop"); }),
              record.paths.end());
    for (int64_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(record.results.at(i).first.empty());
        EXPECT_EQ(sizeOf(record.results.at(i)), 0);
    }
    EXPECT_EQ(record.singles.size(), 5u);
    ASSERT_EQ(record.percents.size(), 2u);
    for (const float percent : record.percents) EXPECT_FLOAT_EQ(percent, 0.2f);
    EXPECT_EQ(Service::ScanStatus::value(9), static_cast<int>(Service::ScanState::end));
}

// A system-wide entry tells whether this user's override hides it; one the package manager installed
// (its file lists name it) is never ticked, even in a ticked category.
TEST(MaintenanceScanTest, SystemEntriesShowTheUsersOverrideAndPackageEntriesAreNeverTicked) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    using platform::Locations;
    const std::string system = Locations::systemAutostart();
    dir.write(system.substr(dir.path().size() + 1) + "/agent.desktop", "[Desktop Entry]\n");
    dir.write(system.substr(dir.path().size() + 1) + "/admin.desktop", "[Desktop Entry]\n");
    dir.write(Locations::packageFileLists().substr(dir.path().size() + 1) + "/at-spi2-core.list",
              "/etc/xdg\n/etc/xdg/autostart\n/etc/xdg/autostart/agent.desktop\n");
    dir.write(Locations::autostart().substr(dir.path().size() + 1) + "/admin.desktop", "[Desktop Entry]\nHidden=true\n");
    const FeatureInfo info = feature(9, {{CategoryKind::Clean, {{system, "Folder"}}, 1}});
    const Record record = run(maintenance, info, "pro");

    std::map<std::string, DetailInfoPtr> byName;
    for (const auto& node : record.results.at(0).first) byName[node->title] = node;
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_TRUE(byName["agent.desktop"]->packageOwned);
    EXPECT_EQ(byName["agent.desktop"]->state, 0);
    EXPECT_FALSE(MaintenanceSwitch::isOff(*byName["agent.desktop"]));
    EXPECT_FALSE(byName["admin.desktop"]->packageOwned);
    EXPECT_EQ(byName["admin.desktop"]->state, 0);
    EXPECT_TRUE(MaintenanceSwitch::isOff(*byName["admin.desktop"]));
    EXPECT_TRUE(MaintenanceSwitch::isSystemEntry(*byName["admin.desktop"]));
}

// A user's entry that hides a system-wide entry of its name is that entry's switch (the system row
// shows it off) and is not listed among the user's own; an entry of the user's own with a system
// entry's name that hides nothing, and a hiding entry with no system entry, are.
TEST(MaintenanceScanTest, AnOverrideOfASystemEntryIsNotListedAsTheUsersOwn) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    using platform::Locations;
    const std::string system = Locations::systemAutostart(), user = Locations::autostart();
    auto write = [&](const std::string& folder, const std::string& name, const std::string& text) {
        dir.write(folder.substr(dir.path().size() + 1) + "/" + name, text);
    };
    write(system, "admin.desktop", "[Desktop Entry]\n");
    write(system, "agent.desktop", "[Desktop Entry]\n");
    write(user, "admin.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n");
    write(user, "agent.desktop", "[Desktop Entry]\nExec=my-agent\n");
    write(user, "mine.desktop", "[Desktop Entry]\nHidden=true\n");
    const FeatureInfo info =
        feature(9, {{CategoryKind::Clean, {{user, "Folder"}}, 1}, {CategoryKind::Clean, {{system, "Folder"}}, 1}});
    const Record record = run(maintenance, info, "pro");

    EXPECT_EQ(titles(record.results.at(0).first), (std::vector<std::string>{"agent.desktop", "mine.desktop"}));
    const auto& systemEntries = record.results.at(1).first;
    ASSERT_EQ(titles(systemEntries), (std::vector<std::string>{"admin.desktop", "agent.desktop"}));
    for (const auto& entry : systemEntries)
        EXPECT_EQ(MaintenanceSwitch::isOff(*entry), entry->title == "admin.desktop") << entry->title;
}

// Every scan ends: a category the table gives no folder, a feature with no categories, a
// version without a scan of its own.
TEST(MaintenanceScanTest, EveryScanEnds) {
    struct Case {
        const char* name;
        FeatureInfo info;
        std::string version;
        size_t results;
    };
    const Case cases[] = {
        {"item category without folders", feature(9, {{CategoryKind::Clean, {}}, {CategoryKind::DNS, {}}}), "pro", 2},
        {"no categories", feature(9, {}), "pro", 0},
        {"unsupported version", feature(9, {{CategoryKind::Clean, {{"/etc/xdg/autostart", "Folder"}}}}), "regular", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Record record = run(maintenance, c.info, c.version);
        EXPECT_EQ(record.dones, 1);
        EXPECT_EQ(record.results.size(), c.results);
        for (const auto& [index, result] : record.results) EXPECT_TRUE(result.first.empty());
        EXPECT_EQ(Service::ScanStatus::value(9), static_cast<int>(Service::ScanState::end));
    }
}

DetailInfoPtr item(const std::string& path) {
    return DetailInfo::make({.title = path, .url = platform::URL::fileURLWithPath(path)});
}

TEST(MaintenanceSwitchTest, AMoveAnswerMovesOnlyTheEntriesAnsweredWithSuccessThatAreStillThere) {
    std::vector<CategoryInfo> categories(2);
    categories[0].details = {item("/a/x"), item("/a/y"), item("/a/z")};
    categories[1].details = {item("/b/w")};
    const std::vector<MaintenanceSwitch::Entry> asked{
        {0, 0, "/a/x"}, {0, 1, "/a/y"}, {0, 2, "/a/z"}, {1, 0, "/b/w"}, {1, 5, "/b/gone"}};
    EXPECT_EQ(MaintenanceSwitch::request(asked).at("/a/y"), (std::vector<int64_t>{0, 1}));
    // z was replaced at its place since the request (a rescan); 9 names no category.
    categories[0].details[2] = item("/a/other");
    const Folders answer{{"/a Display/x", {0, 0, 1}},    {"/a/y", {0, 1, 6}},
                         {"/a Display/z", {0, 2, 1}},    {"/b Display/w", {1, 0, 1}},
                         {"/b Display/gone", {1, 5, 1}}, {"/c Display/q", {9, 0, 1}}};
    EXPECT_EQ(MaintenanceSwitch::apply(categories, asked, answer), 2u);
    EXPECT_EQ(categories[0].details[0]->url.path(), "/a Display/x");
    EXPECT_EQ(categories[0].details[1]->url.path(), "/a/y");
    EXPECT_EQ(categories[0].details[2]->url.path(), "/a/other");
    EXPECT_EQ(categories[1].details[0]->url.path(), "/b Display/w");
    EXPECT_TRUE(MaintenanceSwitch::isOff(*categories[0].details[0]));
    EXPECT_FALSE(MaintenanceSwitch::isOff(*categories[0].details[1]));
}

// The helper's move changes what the scan saw of an entry (its status-change time): what it found
// at the new name becomes what the scan saw, so the next clean takes the moved entry for the one
// scanned; an entry that had already changed before the move stays changed.
TEST(MaintenanceSwitchTest, AMovedEntryKeepsWhatTheScanSawOfItOnlyWhenItWasStillThatEntry) {
    const platform::ItemIdentity scanned{7, 100, 5, 1'000, 2'000};
    const platform::ItemIdentity moved{7, 100, 5, 1'000, 3'000};
    const platform::ItemIdentity rewritten{7, 100, 6, 1'500, 2'500};
    std::vector<CategoryInfo> categories(1);
    categories[0].details = {item("/a/x"), item("/a/y"), item("/a/z")};
    for (const auto& node : categories[0].details) node->scanned = scanned;
    const std::vector<MaintenanceSwitch::Entry> asked{{0, 0, "/a/x"}, {0, 1, "/a/y"}, {0, 2, "/a/z"}};
    const Folders answer{{"/a Display/x", sweepora::movedReplyValue({0, 0}, scanned, moved)},
                         {"/a Display/y", sweepora::movedReplyValue({0, 1}, rewritten, moved)},
                         {"/a Display/z", {0, 2, 1}}};
    EXPECT_EQ(MaintenanceSwitch::apply(categories, asked, answer), 3u);
    EXPECT_EQ(categories[0].details[0]->scanned, moved);
    EXPECT_EQ(categories[0].details[1]->scanned, scanned) << "it changed before the move";
    EXPECT_EQ(categories[0].details[2]->scanned, scanned) << "nothing said of it";
    EXPECT_EQ(sweepora::movedIdentitiesOf({0, 0, 6}), std::nullopt);
    // The move asks for the entry as the scan saw it, in a delete entry's form; the helper moves
    // nothing else at its name.
    EXPECT_EQ(sweepora::deleteEntryOf(MaintenanceSwitch::request({{0, 0, "/a/x", scanned}}).at("/a/x")),
              (sweepora::DeleteEntry{{0, 0}, sweepora::ScannedItem{scanned, {}}}));
}

}  // namespace
}  // namespace junktest

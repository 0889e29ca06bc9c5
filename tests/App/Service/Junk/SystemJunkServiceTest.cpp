/*
 * Scans real temporary folders with SystemJunkService and checks the Record that run collects from
 * the scan's callbacks: a single size for a category, its list of nodes, and the closing done. The
 * feature helper builds the input from category kinds and root folders, and each test uses feature
 * numbers of its own because Service::ScanStatus keeps state by that number. Ordinary scans run in
 * the test process. The two permission tests give files to another user and then scan in a child
 * process that has dropped its privileges, so they need a start with enough rights to call chown.
 */
#include "App/Service/Junk/SystemJunkService.h"
#include "App/Service/Scan/Service.h"
#include "tests/App/Service/Junk/JunkTestSupport.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace junktest {
namespace {

// A lambda object can be passed to run as a value, and its generic parameters accept whatever
// callbacks run supplies. The arguments are handed on as lvalues, so nothing is moved out of the
// caller's objects.
auto systemJunk = [](auto&&... arguments) { SystemJunkService::scanSystemJunk(arguments...); };

TEST(SystemJunkServiceTest, ProScanReportsEveryKindOfCategoryByPosition) {
    // The language expectation further down rests on this fixed world: with en-US preferred,
    // en.lproj is kept and only fr.lproj is offered for removal.
    Installed world(std::make_shared<FixedWorld>(std::vector<std::string>{"en-US"}, "en_US"));
    testsupport::TempDir dir;
    dir.write("logs1/a.log", "123");
    dir.write("logs1/b.log", "45");
    dir.write("logs1/.hidden", "6");
    dir.write("logs1/old/x", "7890");
    dir.write("logs2/c.log", "1");
    dir.write("logs2/d.log", "1");
    dir.write("apps/Editor.app/Contents/Resources/fr.lproj/t", "1234");
    dir.write("apps/Editor.app/Contents/Resources/en.lproj/t", "1234");
    dir.write("cache/top.bin", "12");
    dir.write("deep/app/cache/blob", "12345");
    dir.write("deep/app/cache/sub/blob", "123");

    // One Clean root does not exist; it must add no node and must not keep the other two from
    // being listed. The two SystemCache roots carry different types, so both ways of walking feed
    // one category.
    FeatureInfo info = feature(801, {{CategoryKind::Clean, {{dir / "logs1", "Folder"}, {dir / "logs2", "Folder"}, {dir / "missing", "Folder"}}},
                                     {CategoryKind::Localization, {{dir / "apps", "Folder"}}, 1},
                                     {CategoryKind::SystemCache, {{dir / "cache", "Folder"}, {dir / "deep", "SystemCache"}}}});
    Record record = run(systemJunk, info, "pro");

    ASSERT_EQ(record.dones, 1);
    EXPECT_TRUE(record.mainThreadOnly);
    EXPECT_EQ(record.singles.size(), 3u);
    ASSERT_EQ(record.results.size(), 3u);
    EXPECT_EQ(Service::ScanStatus::value(801), 1);

    // logs1 gives a.log, b.log and the folder old as one node, logs2 gives c.log and d.log, which
    // makes five. The byte in .hidden is in neither the count nor the total of 11.
    const auto& plain = record.results.at(0);
    ASSERT_EQ(plain.first.size(), 5u);
    // The index runs on across both roots instead of starting again at 0 for logs2, so it equals
    // the node's place in the category's whole list.
    for (size_t i = 0; i < plain.first.size(); ++i) EXPECT_EQ(plain.first[i]->findex, static_cast<int64_t>(i));
    EXPECT_EQ(sizeOf(plain), 3 + 2 + 4 + 1 + 1);

    const auto& languages = record.results.at(1);
    ASSERT_EQ(languages.first.size(), 1u);
    // The application is the top node and starts with state 0; what can go is its child, the
    // language folder.
    EXPECT_EQ(languages.first[0]->state, 0);
    ASSERT_EQ(languages.first[0]->children.size(), 1u);
    EXPECT_EQ(languages.first[0]->children[0]->title, "fr.lproj");

    // Each cache byte counts once, though the deep walk takes the folder that holds it.
    EXPECT_EQ(sizeOf(record.results.at(2)), 2 + 5 + 3);
    // The order in which categories finish is not assumed, so each announced size is looked up by
    // its index. It must equal the sum over the delivered nodes, for example 11 for Clean and 10
    // for the caches.
    for (auto [index, size] : record.singles) EXPECT_EQ(size, sizeOf(record.results.at(index)));
}

TEST(SystemJunkServiceTest, ScansWithNothingToWalkStillEndOnce) {
    testsupport::TempDir dir;
    // Without categories there is no work whose end could trigger the done callback, yet it must
    // still come exactly once and leave the status at 1.
    Record none = run(systemJunk, feature(802, {}), "pro");
    EXPECT_EQ(none.dones, 1);
    EXPECT_TRUE(none.results.empty());
    EXPECT_EQ(Service::ScanStatus::value(802), 1);

    // Categories that exist but have no roots differ from having no categories: each of the three
    // still reports a size and a result, whatever the version string, even an unrecognised one.
    FeatureInfo rootless = feature(803, {{CategoryKind::Clean, {}}, {CategoryKind::SystemCache, {}}, {CategoryKind::Localization, {}}});
    for (std::string version : {"pro", "regular", "unknown"}) {
        Record record = run(systemJunk, rootless, version);
        EXPECT_EQ(record.dones, 1) << version;
        EXPECT_EQ(record.singles.size(), 3u) << version;
        EXPECT_EQ(record.results.size(), 3u) << version;
        EXPECT_EQ(Service::ScanStatus::value(803), 1) << version;
    }
}

TEST(SystemJunkServiceTest, StoppedScanStillDeliversAndCanRunAgain) {
    testsupport::TempDir dir;
    for (int i = 0; i < 20; ++i) dir.write("many/f" + std::to_string(i), "x");
    FeatureInfo info = feature(804, {{CategoryKind::Clean, {{dir / "many", "Folder"}}}});
    // The suspend state is set only after the scan call has returned, so how many of the 20 files
    // were seen by then depends on timing. The test therefore checks the single done and the final
    // status, not the number of nodes.
    Record stopped = run(
        [](FeatureInfo f, const std::string& v, auto p, auto s, auto one, auto done, auto q) {
            SystemJunkService::scanSystemJunk(f, v, p, s, one, done, q);
            Service::ScanStatus::set(f.finder, Service::ScanState::suspend);
        },
        info, "pro");
    EXPECT_EQ(stopped.dones, 1);
    EXPECT_EQ(Service::ScanStatus::value(804), 1);
    EXPECT_TRUE(Service::ScanStatus::canStart(804));
    // The same feature number is scanned again, and all 20 files must appear; a stop request left
    // over from the first scan would cut this list short.
    Record again = run(systemJunk, info, "pro");
    EXPECT_EQ(again.results.at(0).first.size(), 20u);
}

TEST(SystemJunkServiceTest, RegularScanListsOnlyWhatTheUserMayDelete) {
    // The threadsafe style starts the test binary afresh for the child instead of continuing in a
    // plain fork, so threads started by earlier tests do not matter. The child runs the setup
    // above the death test again, with its own temporary folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    scantest::openUp(dir.path());
    const std::string root = dir.mkdir("root");
    dir.write("root/mine", "12");
    dir.write("root/theirs", "345");
    // Only mine is given away; theirs stays with the user who created it. Since the folder's mode
    // lets everyone write to it, the sticky bit is what separates the two files.
    chown((dir / "root/mine").c_str(), 65534, 65534);
    chmod(root.c_str(), 01777);  // sticky: only an item's owner may remove it
    // Dropping privileges cannot be undone in the test process, so it happens in the child, whose
    // exit code carries the verdict: 0 for the expected list, 1 for another list, 2 if the
    // privileges could not be dropped.
    EXPECT_EXIT(
        {
            if (!scantest::becomeNobody()) std::exit(2);
            Record record = run(systemJunk, feature(805, {{CategoryKind::Localization, {{root, "Folder"}}}}), "regular");
            const auto& nodes = record.results.at(0).first;
            bool ok = nodes.size() == 1 && nodes[0]->title == "mine" && nodes[0]->canModify;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SystemJunkServiceTest, DeepCacheWalkTakesOnlyWritableItemsDownToTheThirdLevel) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    scantest::openUp(dir.path());
    // Levels 1 to 4 below the root, each with an item the unprivileged user may write and one it may
    // not; the folders belong to root.
    std::string folder = "deep";
    // Level 1 writes deep/mine1 and deep/ro1 and then moves on to deep/dir2; level 4 writes into
    // deep/dir2/dir3/dir4. The condition on the last step keeps the path from growing past the
    // deepest folder that gets files.
    for (int level = 1; level <= 4; ++level) {
        const std::string n = std::to_string(level);
        dir.write(folder + "/mine" + n, "1");
        dir.write(folder + "/ro" + n, "1");
        chown((dir / (folder + "/mine" + n)).c_str(), 65534, 65534);
        if (level < 4) folder += "/dir" + std::to_string(level + 1);
    }
    // The root named plain is never created and must add nothing. The ro files test the permission
    // rule and mine4 the depth limit, so exactly mine1 to mine3 remain; they are sorted because
    // the order of the walk is not part of the check.
    EXPECT_EXIT(
        {
            if (!scantest::becomeNobody()) std::exit(2);
            const Record record = run(
                systemJunk, feature(806, {{CategoryKind::SystemCache, {{dir / "plain", "Folder"}, {dir / "deep", "SystemCache"}}}}),
                "pro");
            std::vector<std::string> titles;
            for (const auto& node : record.results.at(0).first) titles.push_back(node->title);
            std::sort(titles.begin(), titles.end());
            std::exit(titles == std::vector<std::string>{"mine1", "mine2", "mine3"} ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace junktest

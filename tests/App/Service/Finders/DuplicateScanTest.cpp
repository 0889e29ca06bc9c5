/*
 * Runs whole duplicate scans over small trees built on disk, and tests on their own the grouping
 * of candidates, the rule that spares one copy and the rebuild after a clean. A scan test writes
 * its files, names the folder with setScanPath and calls scan(), which returns only once the scan
 * has reported done. The clean tests go on from there: they tick copies, and clean() applies the
 * sparing rule, deletes and rebuilds, in that order. Categories hold pointers to the same group
 * nodes, so a tick or a removed copy seen through one category shows in the others too. Tests that
 * change mounts, user rights or descriptor limits do so in a death test's child process, because
 * those changes would outlast the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "App/Service/Finders/DuplicateMembers.h"
#include "App/Service/Finders/DuplicateService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Imaging/TypeDescription.h"
#include "tests/App/Service/Finders/DuplicateScanSupport.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

using sweepora::CategoryInfo;
using sweepora::DetailInfo;
using sweepora::DetailInfoPtr;
using sweepora::DetailKind;
using sweepora::DuplicateService;
using sweepora::FeatureInfo;
using sweepora::Service;
namespace fs = std::filesystem;

namespace {

// The shared helper stores this id as the feature's finder and also uses it to read the scan's
// state at the moment done is called.
constexpr int64_t scanID = 7007;

// Blocks until the scan reports done, so the recorder it returns is complete and can be read
// without further waiting.
std::shared_ptr<findertest::Recorder<FeatureInfo>> scan(const std::string& version) {
    return findertest::scanDuplicates(scanID, version);
}

// Makes groups comparable with literals: it cuts the base folder and the slash after it from each
// path, then sorts the members and the groups, so the order in which a scan finds things does not
// matter. With base "/tmp/x/scan" (11 characters), "/tmp/x/scan/top/a.bin" is cut at 12 and
// becomes "top/a.bin". Each member has to lie below base, otherwise the cut gives nonsense or
// throws.
std::vector<std::vector<std::string>> groupPaths(const std::vector<DetailInfoPtr>& groups, const std::string& base) {
    std::vector<std::vector<std::string>> all;
    for (const auto& group : groups) {
        auto paths = findertest::memberPaths(group);
        for (auto& path : paths) path = path.substr(base.size() + 1);
        std::sort(paths.begin(), paths.end());
        all.push_back(paths);
    }
    std::sort(all.begin(), all.end());
    return all;
}

// Gives each scan test its own folder and a low size limit. The member order matters: places is
// built from dir.path(), so dir has to be declared before it.
class DuplicateScan : public ::testing::Test {
protected:
    // The limit is static and so shared by every test in the process. At 1 it lets a pair of
    // 2048-byte files through, while a pair of 100 bytes still goes unreported; the first test
    // below relies on both.
    void SetUp() override { DuplicateService::limitSize = 1; }
    // Puts back a fixed 512 rather than the value found in SetUp, so a change of the service's
    // normal limit has to be repeated here.
    void TearDown() override { DuplicateService::limitSize = 512; }
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places{dir.path()};
};

TEST_F(DuplicateScan, FindsEachSetOfCopiesOnceWithTheirFolders) {
    const std::string s = dir / "scan";
    const std::string copy(8192, 'a');
    for (const char* name : {"top/a.bin", "top/b.bin", "top2/c.bin", "top/notes.app.txt"})
        findertest::writeFile(s + "/" + name, 8192, 'a');
    // A hard link is the same file under a second name, so it is no further copy, and the symbolic
    // link is not one either. Both lead to the bytes of a.bin, yet neither name may turn up in the
    // expected group.
    fs::create_hard_link(s + "/top/a.bin", s + "/top/hardlink.bin");
    fs::create_symlink(s + "/top/a.bin", s + "/top/link.bin");
    // Equal in length to the copies but different in every byte, so grouping by size alone would
    // wrongly add it.
    findertest::writeFile(s + "/top/samesize.bin", 8192, 'b');
    findertest::writeFile(s + "/top/samehead.bin", 8192, 'a', "tail");
    findertest::writeFile(s + "/top/small1.bin", 100, 's');
    findertest::writeFile(s + "/top/small2.bin", 100, 's');
    // This file and the two after it hold the same 8192 bytes as the real copies. They would join
    // the first expected group at once if hidden names, or the two folder names the filter
    // refuses, were let in.
    findertest::writeFile(s + "/top/.hidden.bin", 8192, 'a');
    findertest::writeFile(s + "/top/My Applications/inside.bin", 8192, 'a');
    findertest::writeFile(s + "/top/photo.apples/inside.bin", 8192, 'a');
    // The two trees agree at every depth, so each level gives a group of its own: n1 with n2, then
    // x, then x/y, then the file itself.
    for (const char* root : {"top/n1", "top/n2"}) findertest::writeFile(s + "/" + root + "/x/y/f.txt", 2048, 'q');
    // Here the subfolders are named differently, so m1 and m2 are not copies of each other. The
    // subfolders still are, since a folder's own name is not part of what it holds, and so are the
    // files in them.
    findertest::writeFile(s + "/top/m1/sub/g.txt", 3000, 'g');
    findertest::writeFile(s + "/top/m2/other/g.txt", 3000, 'g');
    DuplicateService::setScanPath(s);

    const auto seen = scan("pro");
    EXPECT_EQ(seen->doneCalls, 1);
    EXPECT_EQ(seen->stateAtDone, static_cast<int>(Service::ScanState::end));

    const auto& categories = seen->result.categoryInfo;
    const auto& all = findertest::titled(categories, "All");
    using Paths = std::vector<std::string>;
    // Seven groups, four of folders and three of files, written in the sorted order groupPaths
    // returns. A group added here has to keep that order.
    const std::vector<Paths> expected{
        {"top/a.bin", "top/b.bin", "top/notes.app.txt", "top2/c.bin"},
        {"top/m1/sub", "top/m2/other"},
        {"top/m1/sub/g.txt", "top/m2/other/g.txt"},
        {"top/n1", "top/n2"},
        {"top/n1/x", "top/n2/x"},
        {"top/n1/x/y", "top/n2/x/y"},
        {"top/n1/x/y/f.txt", "top/n2/x/y/f.txt"},
    };
    EXPECT_EQ(groupPaths(all.details, s), expected);

    int64_t total = 0;
    // A group's size counts all its copies, including the one that will stay. The total simply
    // adds up the groups, so a file below n1 counts again in every folder group around it.
    // Positions are numbered from 0 without gaps, for groups and for the copies inside each.
    for (std::size_t i = 0; i < all.details.size(); ++i) {
        const DetailInfo& group = *all.details[i];
        EXPECT_EQ(group.findex, static_cast<int64_t>(i));
        EXPECT_EQ(group.size, group.children.front()->size * static_cast<int64_t>(group.children.size()));
        EXPECT_EQ(group.childrenInfos.totalNumber, static_cast<int64_t>(group.children.size()));
        for (std::size_t j = 0; j < group.children.size(); ++j) EXPECT_EQ(group.children[j]->findex, static_cast<int64_t>(j));
        total += group.size;
    }
    EXPECT_EQ(seen->total, total);
    EXPECT_EQ(all.size, total);
    // Copies and their groups are described by their kind of file, folders as folders.
    const auto kindOf = [](const DetailInfo& node) {
        return node.kind == DetailKind::File ? platform::typeDescription::ofFileName(node.title)
                                             : platform::typeDescription::ofFolder();
    };
    for (const auto& group : all.details) {
        EXPECT_FALSE(kindOf(*group).empty());
        EXPECT_EQ(group->description, kindOf(*group)) << group->title;
        for (const auto& copy : group->children) EXPECT_EQ(copy->description, kindOf(*copy)) << copy->title;
    }
    EXPECT_EQ(findertest::titled(categories, "Folder").details.size(), 4u);
    EXPECT_EQ(findertest::titled(categories, "File").details.size(), 3u);
    EXPECT_EQ(findertest::titled(categories, "Documents").details.size(), 3u);  // plain text
    for (const auto& group : findertest::titled(categories, "File").details) EXPECT_EQ(group->kind, DetailKind::File);
    // The helper starts every category with size 99, so a 0 here shows that the scan also resets a
    // category that receives nothing.
    const auto& elsewhere = findertest::titled(categories, "Elsewhere");
    EXPECT_TRUE(elsewhere.details.empty());
    EXPECT_EQ(elsewhere.size, 0);

    // Two top-level items: two shares and two ticks, then the two status texts in order.
    EXPECT_EQ(seen->shares, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(seen->singles.size(), 2u);
    std::vector<std::string> statuses;
    // Progress mixes the paths being visited with status texts. Paths start with a slash, which is
    // how the two are told apart here.
    for (const auto& [text, size] : seen->progress)
        if (!text.starts_with("/")) statuses.push_back(text);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Sorting Data", "Make List"}));
}

// The helper waits for done after each scan, so any version string has to lead to that call, also
// one with nothing to report. "Pro" differs from the "pro" of the other tests only by its capital
// letter.
TEST_F(DuplicateScan, EveryVersionEndsWithOneDone) {
    // Hides the fixture's member of the same name inside this test and points the places at a root
    // without files, so the regular scan has nothing to find.
    const findertest::RedirectedPlaces places(dir / "root");  // the regular scan reads Documents
    for (const char* version : {"", "Pro", "regular"}) {
        const auto seen = scan(version);
        EXPECT_EQ(seen->doneCalls, 1) << version;
        EXPECT_EQ(seen->stateAtDone, static_cast<int>(Service::ScanState::end)) << version;
        for (const auto& category : seen->result.categoryInfo) {
            EXPECT_TRUE(category.details.empty()) << version << category.title;
            EXPECT_EQ(category.size, 0) << version << category.title;
        }
    }
}

TEST(DuplicateGroups, FolderGroupsNeedAFileBelowThem) {
    testsupport::TempDir dir;
    findertest::writeFile(dir / "e1/sub/.keep", 0);
    findertest::writeFile(dir / "e2/sub/.keep", 0);
    fs::create_directories(dir / "x1/empty");
    fs::create_directories(dir / "x2/empty");
    // All five folders claim the same size, which puts them in one candidate set, so only what is
    // on disk can part them. The folder "missing" is never created and must drop out without
    // disturbing the others.
    const auto folder = [&](const std::string& name) {
        return DetailInfo::make({.title = name, .size = 10, .kind = DetailKind::Folder,
                                 .url = platform::URL::fileURLWithPath(dir / name)});
    };
    // Empty files are files: those two folders agree. Folders holding only folders never do.
    const auto groups = DuplicateService::duplicateGroups(
        {{10, {folder("e1"), folder("e2"), folder("x1"), folder("x2"), folder("missing")}}});
    ASSERT_EQ(groups.size(), 1u);
    // groupPaths expects group nodes, while duplicateGroups returns bare member lists, so the list
    // is wrapped in a node first.
    const auto node = DetailInfo::make({.children = groups[0]});
    EXPECT_EQ(groupPaths({node}, dir.path()), (std::vector<std::vector<std::string>>{{"e1", "e2"}}));
}

// Builds a copy by hand, without a scan. State 1 means ticked for removal and 0 means it stays.
// The kind is File until a test changes it, as the folder pair below does.
DetailInfoPtr member(const std::string& path, int64_t state) {
    return DetailInfo::make({.state = state, .size = 1, .kind = DetailKind::File, .url = platform::URL::fileURLWithPath(path)});
}

// Needs at least one member, because front() is read. The fields are initialised from left to
// right, so the size is taken before the move empties the vector.
DetailInfoPtr group(std::vector<DetailInfoPtr> members) {
    const auto url = members.front()->url;
    return DetailInfo::make({.size = static_cast<int64_t>(members.size()), .url = url, .children = std::move(members)});
}

TEST(DuplicateClean, AtLeastOneCopyOfEveryGroupStays) {
    testsupport::TempDir dir;
    for (const char* name : {"d1/f", "d2/f", "e", "f", "g", "h"}) findertest::writeFile(dir / name, 1, 'k');
    // A folder group {d1, d2} and a group of the files inside them; e and f an unrelated pair.
    auto d1 = member(dir / "d1", 1), d2 = member(dir / "d2", 0);
    d1->kind = d2->kind = DetailKind::Folder;
    auto f1 = member(dir / "d1/f", 0), f2 = member(dir / "d2/f", 1);
    auto e = member(dir / "e", 1), f = member(dir / "f", 1);
    auto g = member(dir / "g", 1), h = member(dir / "h", 0);
    std::vector<CategoryInfo> categories{
        CategoryInfo{.title = "All", .details = {group({d1, d2}), group({f1, f2}), group({e, f}), group({g, h})}},
        CategoryInfo{.title = "File"}};
    // Puts the same nodes in the second category, not copies of them, just as a scan's categories
    // share their groups.
    categories[1].details = {categories[0].details[1], categories[0].details[2]};

    DuplicateService::keepOneCopy(categories, sweepora::DuplicateMembers::isAsScanned);
    // d1 goes whole and d2/f is ticked: the file group's first copy, inside d1, must be saved, and
    // so d1 is unticked. Of e and f the first stays. A group with a copy left alone is untouched.
    EXPECT_EQ(d1->state, 0);
    // d2 was never ticked and is not touched; with d1 spared as well, this pair loses nothing.
    EXPECT_EQ(d2->state, 0);
    // The tick on d2/f may stand: its twin d1/f survives now that the folder around it is no
    // longer ticked.
    EXPECT_EQ(f2->state, 1);
    EXPECT_EQ(e->state, 0);
    EXPECT_EQ(f->state, 1);
    EXPECT_EQ(g->state, 1);
    // A state sums up what lies below it: 0 when no copy is ticked and -1 when only some are. The
    // folder pair ended with both copies unticked, e and f ended as 0 and 1, and the category
    // holding both kinds of group is mixed too.
    EXPECT_EQ(categories[0].details[0]->state, 0);
    EXPECT_EQ(categories[0].details[2]->state, -1);
    EXPECT_EQ(categories[0].state, -1);
}

TEST(DuplicateClean, TheOldestCopyStaysUnlessTheUserKeepsAnother) {
    testsupport::TempDir dir;
    // Starts far enough in the past that adding a few hours never gives a file a time in the
    // future.
    const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1000);
    struct Copy {
        std::string name;
        int hoursLater;
    };
    // Each entry of ticks belongs to the copy at the same position. In the first case the times 5,
    // 0 and 3 pick the middle file. In the second all times are equal, and b/notes.txt wins with
    // 11 characters against 15 and 16. In the third one copy is already unticked, so the rule has
    // nothing to do, although the other file is older.
    struct Case {
        std::vector<Copy> copies;
        std::vector<int64_t> ticks;
        std::string kept;
    };
    // Names sort the copies before their original; ties of time go to the shorter path.
    const std::vector<Case> cases{
        {{{"a/copy of report.pdf", 5}, {"a/report.pdf", 0}, {"a/report (1).pdf", 3}}, {1, 1, 1}, "a/report.pdf"},
        {{{"b/deep/notes.txt", 0}, {"b/notes.txt", 0}, {"b/notes (1).txt", 0}}, {1, 1, 1}, "b/notes.txt"},
        // The person unticked a copy they chose and ticked the original: their choice stands.
        {{{"c/song-copy.mp3", 2}, {"c/song.mp3", 0}}, {0, 1}, "c/song-copy.mp3"},
    };
    for (const auto& c : cases) {
        std::vector<DetailInfoPtr> members;
        for (std::size_t i = 0; i < c.copies.size(); ++i) {
            fs::last_write_time(findertest::writeFile(dir / c.copies[i].name, 1, 'k'),
                                start + std::chrono::hours(c.copies[i].hoursLater));
            // The date set below runs against the modification times: the copy made 5 hours later
            // gets the earliest date of its group. A choice made by that field would keep "copy of
            // report.pdf" and fail the first case.
            members.push_back(member(dir / c.copies[i].name, c.ticks[i]));
            // What the list shows as the date plays no part: the file's own modification time does.
            members.back()->date = platform::Date::max() - std::chrono::hours(c.copies[i].hoursLater);
        }
        std::vector<CategoryInfo> categories{CategoryInfo{.title = "All", .details = {group(members)}}};
        DuplicateService::keepOneCopy(categories, sweepora::DuplicateMembers::isAsScanned);
        std::vector<std::string> unticked;
        for (const auto& m : members)
            if (m->state == 0) unticked.push_back(m->url.path());
        // Compares the whole list of unticked copies, so it fails when the wrong copy is kept and
        // also when more than one is.
        EXPECT_EQ(unticked, std::vector<std::string>{dir / c.kept}) << c.kept;
    }
}

TEST(DuplicateClean, RebuildDropsGroupsLeftWithOneCopyAndRecountsTheRest) {
    testsupport::TempDir dir;
    // The index 7 is deliberately out of place, so that the checks at the end can see the rebuild
    // number the copies again.
    const auto file = [&](const std::string& name, int64_t size) {
        findertest::writeFile(dir / name, static_cast<std::size_t>(size), 'z');
        return DetailInfo::make({.findex = 7, .size = size, .kind = DetailKind::File, .url = platform::URL::fileURLWithPath(dir / name)});
    };
    auto lonely = group({file("a1", 10), file("a2", 10)});
    auto kept = group({file("b1", 20), file("b2", 20), file("b3", 20)});
    // The size from before the clean, 3 copies of 20. After one copy is taken away below, the
    // rebuild has to bring it down to 2 x 20 = 40.
    kept->size = 60;
    lonely->children.pop_back();  // the clean took one copy
    kept->children.erase(kept->children.begin());
    std::vector<CategoryInfo> categories{CategoryInfo{.title = "All", .details = {lonely, kept}},
                                         CategoryInfo{.title = "Documents", .details = {lonely, kept}},
                                         CategoryInfo{.title = "File", .details = {lonely}},
                                         CategoryInfo{.title = "Folder", .details = {kept}}};

    // The group with a single copy left disappears from every category. File held only that group
    // and Folder held only the other, yet afterwards File has the surviving group and Folder is
    // empty, so these two are filled anew from the groups and not merely filtered.
    const auto rebuilt = DuplicateService::filterAllFile(categories, 0);
    for (const char* title : {"All", "Documents", "File"}) {
        const auto& category = findertest::titled(rebuilt, title);
        ASSERT_EQ(category.details.size(), 1u) << title;
        // Compares pointers: the rebuild updates the existing group node and does not replace it,
        // so whoever still holds the node sees the new numbers.
        EXPECT_EQ(category.details[0], kept) << title;
        EXPECT_EQ(category.size, 40) << title;
    }
    EXPECT_TRUE(findertest::titled(rebuilt, "Folder").details.empty());
    EXPECT_EQ(kept->findex, 0);
    EXPECT_EQ(kept->size, 40);
    EXPECT_EQ(kept->childrenInfos.totalNumber, 2);
    EXPECT_EQ(kept->children[1]->findex, 1);
    EXPECT_EQ(kept->children[1]->hashValue, 1);
    // An empty list of categories is valid input, although there is no first category to rebuild
    // from.
    EXPECT_EQ(DuplicateService::filterAllFile({}, 0).size(), 0u);
}

// False means the item is kept out. The match depends on case, as "applications" passes. It
// refuses photo.apples, while the scan test above still offers notes.app.txt, so ".app" in the
// middle of a name is not enough.
TEST(DuplicateService, NameFilterDigestTextAndPathLevel) {
    EXPECT_FALSE(DuplicateService::duplicateFilter(platform::URL::fileURLWithPath("/u/photo.apples")));
    EXPECT_FALSE(DuplicateService::duplicateFilter(platform::URL::fileURLWithPath("/u/My Applications")));
    EXPECT_TRUE(DuplicateService::duplicateFilter(platform::URL::fileURLWithPath("/u/applications")));
    // Despite the function's name these are SHA-1 digests: 40 hex digits, where MD5 would give 32.
    // Replacing the algorithm to match the name would fail here.
    EXPECT_EQ(DuplicateService::dataConversionToMD5String(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(DuplicateService::dataConversionToMD5String("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");

    testsupport::TempDir dir;
    const std::string folder = dir.mkdir("Documents/Work");
    // The level is the number of pieces between slashes, with one more slash at the end. For
    // "/t/Documents/Work" that is "", "t", "Documents", "Work" and "", so 3 slashes make 5 pieces.
    const auto pieces = std::count(folder.begin(), folder.end(), '/') + 2;  // leading "" and trailing ""
    EXPECT_EQ(DuplicateService::calculationPathLevel(folder), pieces);
    // A last piece that does not exist adds nothing to the level: the result is that of the folder
    // above it.
    EXPECT_EQ(DuplicateService::calculationPathLevel(folder + "/missing"), pieces);
    EXPECT_EQ(DuplicateService::calculationPathLevel(std::nullopt), 0);
}

TEST_F(DuplicateScan, FindsFilesAtAnyDepthAndOffersFoldersOnlyWithinTheDepthRule) {
    const std::string s = dir / "scan";
    std::string deep;
    // Twelve nested folders, /l1 to /l12, which is deeper than the rule for folders lets a folder
    // copy lie.
    for (int level = 1; level <= 12; ++level) deep += "/l" + std::to_string(level);
    findertest::writeFile(s + "/top1" + deep + "/a.bin", 4096, 'd');
    findertest::writeFile(s + "/top2" + deep + "/a.bin", 4096, 'd');
    DuplicateService::setScanPath(s);

    const auto seen = scan("pro");
    const auto& all = findertest::titled(seen->result.categoryInfo, "All");
    const auto groups = groupPaths(all.details, s);
    const std::vector<std::string> files{"top1" + deep + "/a.bin", "top2" + deep + "/a.bin"};
    EXPECT_EQ(std::count(groups.begin(), groups.end(), files), 1);
    // Folder copies only as deep as the rule allows below their top-level item.
    std::size_t folderGroups = 0;
    for (const auto& group : all.details) {
        if (group->kind == DetailKind::File) continue;
        ++folderGroups;
        for (const auto& path : findertest::memberPaths(group)) {
            // Cuts the path after the item directly below the scan folder and counts the slashes
            // that remain. With s as "/t/scan", "/t/scan/top1/l1/l2" has level 2, and its 5
            // slashes give a path level of 7, so up to 3 is allowed. In that place 5 levels still
            // pass (10 / 2), while 6 do not (11 / 2). For the top item itself find returns npos
            // and the level is 0.
            const std::string top = path.substr(0, path.find('/', s.size() + 1));
            const auto level = std::count(path.begin() + static_cast<std::ptrdiff_t>(top.size()), path.end(), '/');
            EXPECT_LE(level, DuplicateService::calculationPathLevel(path) / 2) << path;
        }
    }
    // Both bounds are needed: without the first, a scan that offers no folders would pass the loop
    // above unnoticed; without the second, so would one whose offer is never cut short.
    EXPECT_GT(folderGroups, 0u);
    EXPECT_LT(folderGroups, 12u);
}

// One folder reached twice (bound in a second place) is never two copies of one group, nor are the
// files in it: removing one would remove the other. In a mount namespace of the test's own.
TEST_F(DuplicateScan, AFolderReachedTwiceIsNeverItsOwnCopy) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to bind a folder";
    // The threadsafe style runs the test binary anew for the child, so the fixture is built again
    // there and no threads of earlier tests are carried along.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string s = dir / "scan";
    // Character 11 of each name is its "a" or "b", so the two files differ in content and can only
    // ever be paired with themselves through the second path.
    for (const char* name : {"kept/album/a.bin", "kept/album/b.bin"}) findertest::writeFile(s + "/" + name, 8192, name[11]);
    fs::create_directories(s + "/bound/album");
    const auto scanBound = [&] {
        // unshare moves the calling thread into a new mount namespace, and threads started later
        // inherit it, so it has to come before the scan. Making the mounts private keeps the bind
        // from spreading back to the rest of the system. The result is 2 when this setup fails, 1
        // when a group was found and 0 when there was none.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount((s + "/kept/album").c_str(), (s + "/bound/album").c_str(), nullptr, MS_BIND, nullptr) != 0)
            return 2;
        DuplicateService::setScanPath(s);
        const auto groups = findertest::titled(scan("pro")->result.categoryInfo, "All").details;
        for (const auto& group : groups) std::cerr << "a group: " << findertest::memberPaths(group)[0] << "\n";
        return groups.empty() ? 0 : 1;
    };
    EXPECT_EXIT(::_exit(scanBound()), ::testing::ExitedWithCode(0), "");
}

TEST_F(DuplicateScan, FoldersWithSpecialFilesOrOtherLinkTargetsAreNoCopies) {
    const std::string s = dir / "scan";
    for (const char* side : {"p", "q"}) {
        const std::string base = s + "/" + side;
        findertest::writeFile(base + "/Fifo/x.bin", 2048, 'f');
        // The regular files beside the FIFOs are identical, so only the special file keeps the two
        // folders from being offered. The files themselves must still be found as a pair.
        ASSERT_EQ(mkfifo((base + "/Fifo/pipe").c_str(), 0600), 0);
        findertest::writeFile(base + "/Link/y.bin", 2048, 'l');
        fs::create_symlink(std::string("target-") + side, base + "/Link/to");  // equal lengths, other targets
    }
    DuplicateService::setScanPath(s);

    const auto seen = scan("pro");
    using Paths = std::vector<std::string>;
    EXPECT_EQ(groupPaths(findertest::titled(seen->result.categoryInfo, "All").details, s),
              (std::vector<Paths>{{"p/Fifo/x.bin", "q/Fifo/x.bin"}, {"p/Link/y.bin", "q/Link/y.bin"}}));
}

// The scan compares folders from what its walk read; each folder copy it records must be the one a
// later look at the disk finds (hidden items, package contents, links and empty files included).
// Files count by their bytes, not their names; subfolders count by their names.
TEST_F(DuplicateScan, FolderCopiesFromTheWalkAreThoseTheDiskShows) {
    const std::string s = dir / "scan";
    // Builds the same content below each base, with the names that may differ passed in: the first
    // file, the empty file, the subfolder and the file at the bottom. The link target "a.bin" does
    // not exist inside the subfolder, so links have to be compared by their target text and not by
    // what they lead to.
    const auto fill = [&](const std::string& base, const char* first, const char* empty, const char* sub,
                          const char* second) {
        findertest::writeFile(base + "/" + first, 3000, 'a');
        findertest::writeFile(base + "/.hidden", 10, 'h');
        findertest::writeFile(base + "/" + empty, 0);
        findertest::writeFile(base + "/Tool.app/inside.bin", 20, 'i');
        findertest::writeFile(base + "/" + sub + "/deeper/" + second, 2000, 'b');
        fs::create_symlink("a.bin", base + "/" + sub + "/to-a");
    };
    fill(s + "/p/Copy", "a.bin", "empty", "sub", "b.bin");
    fill(s + "/q/Copy", "a.bin", "empty", "sub", "b.bin");
    fill(s + "/r/Other", "first.bin", "nothing", "sub", "c.bin");  // the same bytes under other names
    fill(s + "/t/Moved", "a.bin", "empty", "sub2", "b.bin");       // a subfolder named otherwise
    DuplicateService::setScanPath(s);

    const auto seen = scan("pro");
    const auto& all = findertest::titled(seen->result.categoryInfo, "All");
    std::vector<std::vector<std::string>> folderGroups;
    for (const auto& group : all.details) {
        if (group->kind == DetailKind::File) continue;
        for (const auto& member : group->children)
            EXPECT_TRUE(sweepora::DuplicateMembers::isAsScanned(*member)) << member->url.path();
        auto paths = groupPaths({group}, s).front();
        std::sort(paths.begin(), paths.end());
        folderGroups.push_back(std::move(paths));
    }
    std::sort(folderGroups.begin(), folderGroups.end());
    using Paths = std::vector<std::string>;
    // Moved is missing from the first group because its subfolder is called sub2. That folder
    // joins the second group, as its own name is not compared there, and the folder called deeper
    // is the same in all four.
    EXPECT_EQ(folderGroups, (std::vector<Paths>{{"p/Copy", "q/Copy", "r/Other"},
                                                {"p/Copy/sub", "q/Copy/sub", "r/Other/sub", "t/Moved/sub2"},
                                                {"p/Copy/sub/deeper", "q/Copy/sub/deeper", "r/Other/sub/deeper",
                                                 "t/Moved/sub2/deeper"}}));
}

// A link among the scan folder's own items is a link like any other: nothing it points to is offered.
TEST_F(DuplicateScan, ALinkAmongTheTopItemsIsNeverFollowed) {
    const std::string s = dir / "scan";
    findertest::writeFile(dir / "outside/a.bin", 4096, 'o');
    findertest::writeFile(dir / "outside/b.bin", 4096, 'o');
    findertest::writeFile(dir / "outside-file", 4096, 'o');
    // Holds the same bytes as the three files outside, so following either link would at once
    // produce a group. Left alone, it has no partner.
    findertest::writeFile(s + "/in.bin", 4096, 'o');
    fs::create_directory_symlink(dir / "outside", s + "/folder-link");
    fs::create_symlink(dir / "outside-file", s + "/file-link");
    DuplicateService::setScanPath(s);

    const auto seen = scan("pro");
    EXPECT_EQ(seen->doneCalls, 1);
    EXPECT_TRUE(findertest::titled(seen->result.categoryInfo, "All").details.empty());
}

// The regular scan offers only what its user may remove, as each folder's rights say. Root removes
// anything, so the scan runs in a fresh process that gave up its rights, in that user's Documents.
TEST_F(DuplicateScan, TheRegularScanOffersOnlyWhatItsUserMayRemove) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr uid_t nobody = 65534;
    // The test has to start as root. The first setresuid keeps 0 as the saved id, which lets the
    // child return to root and prepare the files. Later the groups and the group id go before the
    // user id, because after setuid the right to change them is gone. Both pairs are readable and
    // identical, but removing a file needs write access to its folder, which this user has only in
    // open. Exit code 2 means the setup failed, 1 that other groups were found.
    EXPECT_EXIT(
        {
            if (::setresuid(nobody, nobody, 0) != 0) ::_exit(2);  // the user's own Documents, made as root
            const std::string documents = platform::Locations::documents();
            if (::setresuid(0, 0, 0) != 0) ::_exit(2);
            for (const char* name : {"open/a.bin", "open/b.bin", "locked/c.bin", "locked/d.bin"})
                findertest::writeFile(documents + "/" + name, 4096, 'r');
            // Every folder of the fixture may be read; none but open written.
            for (std::string at = documents + "/locked"; at.size() >= dir.path().size(); at = fs::path(at).parent_path())
                if (::chmod(at.c_str(), 0755) != 0) ::_exit(2);
            if (::chown((documents + "/open").c_str(), nobody, nobody) != 0) ::_exit(2);
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);

            const auto seen = scan("regular");
            using Paths = std::vector<std::string>;
            const auto groups = groupPaths(findertest::titled(seen->result.categoryInfo, "All").details, documents);
            ::_exit(groups == std::vector<Paths>{{"open/a.bin", "open/b.bin"}} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DuplicateGroups, OnlyTheRegularFileTheWalkSawIsRead) {
    // A file read whole with its head, and one whose head is only a first look.
    for (const int64_t size : {int64_t{3000}, int64_t{10000}}) {
        SCOPED_TRACE(size);
        testsupport::TempDir dir;
        // Stores the file's identity in the node as the walk would, so that a later change on disk
        // can be noticed. The file has to exist at this point, since the identity is dereferenced
        // unchecked.
        const auto recorded = [&](const std::string& name) {
            const std::string path = findertest::writeFile(dir / name, static_cast<std::size_t>(size), 'w');
            auto node = DetailInfo::make({.size = size, .kind = DetailKind::File, .url = platform::URL::fileURLWithPath(path)});
            sweepora::DuplicateMembers::recordFile(*node, *platform::Digest::identityOf(path));
            return node;
        };
        const std::vector<DetailInfoPtr> nodes{recorded("a1"), recorded("a2"), recorded("a3"), recorded("a4"),
                                               recorded("a5")};
        // Since the walk: a2 became a FIFO (reading it would hang), a3 a link to its twin, a4 grew.
        fs::remove(dir / "a2");
        ASSERT_EQ(mkfifo((dir / "a2").c_str(), 0600), 0);
        fs::remove(dir / "a3");
        // Following this link would read exactly the bytes expected of a3, so comparing content
        // alone could not reveal the change.
        fs::create_symlink(dir / "a1", dir / "a3");
        // The temporary stream closes at the end of the statement, so the added bytes are on disk
        // before the grouping starts. The node still carries the old size.
        std::ofstream(dir / "a4", std::ios::app) << "more";

        const auto groups = DuplicateService::duplicateGroups({{size, nodes}});
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groupPaths({DetailInfo::make({.children = groups[0]})}, dir.path()),
                  (std::vector<std::vector<std::string>>{{"a1", "a5"}}));
    }
}

// Files with equal heads are copies only when every byte to their ends agrees: a few are read side
// by side, many by digest, and a difference in any stretch of them parts them.
TEST(DuplicateGroups, CopiesAgreeOnEveryByteToTheirEnds) {
    constexpr std::size_t size = 300000;  // over two of the stretches read at once
    for (const std::size_t copies : {std::size_t{3}, std::size_t{20}}) {
        SCOPED_TRACE(copies);
        testsupport::TempDir dir;
        std::vector<DetailInfoPtr> nodes;
        // Writes a file of the common content and changes one byte at differsAt; passing size
        // itself leaves it a true copy.
        const auto add = [&](const std::string& name, std::size_t differsAt) {
            const std::string path = findertest::writeFile(dir / name, size, 'k');
            if (differsAt < size) {
                // Opened for reading and writing because output mode alone would empty the file
                // first and lose its length.
                std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
                out.seekp(static_cast<std::streamoff>(differsAt));
                out.put('X');
            }
            nodes.push_back(DetailInfo::make({.size = static_cast<int64_t>(size), .kind = DetailKind::File,
                                              .url = platform::URL::fileURLWithPath(path)}));
        };
        std::vector<std::string> same;
        for (std::size_t i = 0; i < copies; ++i) {
            // Counting from 100 keeps all numbers at three digits, so the order of creation is
            // also the sorted order groupPaths returns. With plain numbers copy10 would sort
            // before copy2.
            same.push_back("copy" + std::to_string(100 + i));
            add(same.back(), size);
        }
        // Each of these three differs at another offset, so they match neither the copies nor one
        // another, and only one group may remain. The one at size - 1 catches a comparison that
        // stops short of the last byte.
        add("middle", 150000);
        add("last", size - 1);
        add("second", 5000);
        const auto groups = DuplicateService::duplicateGroups({{static_cast<int64_t>(size), nodes}});
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groupPaths({DetailInfo::make({.children = groups[0]})}, dir.path()),
                  (std::vector<std::vector<std::string>>{same}));
    }
}

// A process allowed few descriptors still finds a large group whole: what cannot stay open between a
// file's two reads is opened again (a fresh process, so that the share is counted from this limit).
TEST(DuplicateGroups, AGroupLargerThanTheDescriptorsLeftIsFoundWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    // The 80 files are written before the limit drops to 64, so they cannot all be open at once
    // during the grouping. The hard limit is lowered too, which an ordinary process cannot undo,
    // hence the child. A group that lost even one file gives exit code 1.
    EXPECT_EXIT(
        {
            std::vector<DetailInfoPtr> nodes;
            for (int i = 0; i < 80; ++i) {
                const std::string path = findertest::writeFile(dir / ("f" + std::to_string(i)), 10000, 'd');
                nodes.push_back(DetailInfo::make(
                    {.size = 10000, .kind = DetailKind::File, .url = platform::URL::fileURLWithPath(path)}));
            }
            rlimit few{};
            few.rlim_cur = few.rlim_max = 64;
            if (::setrlimit(RLIMIT_NOFILE, &few) != 0) ::_exit(2);
            const auto groups = DuplicateService::duplicateGroups({{10000, nodes}});
            ::_exit(groups.size() == 1 && groups[0].size() == nodes.size() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// One clean as the screens run it: the rule that keeps a copy, the ticked copies removed from disk
// and from their groups, then the rebuild.
std::vector<CategoryInfo> clean(std::vector<CategoryInfo> categories) {
    // Has to run before anything is deleted: it takes back ticks where a group would otherwise
    // lose its last copy, and the loop below removes whatever is still ticked. The nodes are
    // shared, so the caller's groups change even though the vector is passed by value.
    DuplicateService::keepOneCopy(categories, sweepora::DuplicateMembers::isAsScanned);
    for (const auto& group : categories[0].details) {
        // remove_all takes files and whole folders, and a path that is already gone is no error to
        // it. That matters when a ticked file lies in a ticked folder removed a moment earlier.
        for (const auto& member : group->children)
            if (member->state == 1) fs::remove_all(member->url.path());
        std::erase_if(group->children, [](const DetailInfoPtr& member) { return member->state == 1; });
    }
    return DuplicateService::filterAllFile(std::move(categories), 0);
}

// Ticks the path in every group that lists it. A path found nowhere is passed over silently, so a
// misspelt one would leave a test with nothing to clean.
void tick(const std::vector<CategoryInfo>& categories, const std::string& path) {
    for (const auto& group : categories[0].details)
        for (const auto& member : group->children)
            if (member->url.path() == path) member->state = 1;
}

// The hardest input for the sparing rule, since no group has a copy the person left alone.
void tickEverything(const std::vector<CategoryInfo>& categories) {
    for (const auto& group : categories[0].details)
        for (const auto& member : group->children) member->state = 1;
}

// After the scan, another file is put at a copy's name (the person saved a new one there, or someone
// who may write beside it swapped it): ticking that name removes nothing.
TEST_F(DuplicateScan, ANameGivenToAnotherFileSinceTheScanIsNeverRemovedAsACopy) {
    const std::string s = dir / "scan";
    for (const char* name : {"a/copy.bin", "b/copy.bin", "c/copy.bin"}) findertest::writeFile(s + "/" + name, 200000, 'c');
    DuplicateService::setScanPath(s);
    auto categories = scan("pro")->result.categoryInfo;
    ASSERT_EQ(findertest::titled(categories, "All").details.size(), 1u);
    // Equal in length to the scanned copies, so a check of size alone would take it for one. The
    // rename then puts a different file under the old name.
    findertest::writeFile(dir / "new.bin", 200000, 'n');
    fs::rename(dir / "new.bin", s + "/b/copy.bin");
    tick(categories, s + "/b/copy.bin");
    tick(categories, s + "/c/copy.bin");
    // Only b and c are ticked. The tick on b has no effect because that file is no longer the one
    // scanned, while c may go since a is still there as it was. The rebuilt list is not needed;
    // the disk is what counts.
    clean(std::move(categories));
    EXPECT_TRUE(fs::exists(s + "/a/copy.bin"));
    EXPECT_TRUE(fs::exists(s + "/b/copy.bin")) << "a file the scan never saw";
    EXPECT_FALSE(fs::exists(s + "/c/copy.bin")) << "a copy still as scanned goes as ticked";
}

TEST_F(DuplicateScan, CleansInARowNeverTakeTheLastCopy) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // identical copies
        std::vector<std::string> firstClean;
    };
    // A removed folder leaves its files listed; a folder that lost a file still looks like a copy.
    const std::vector<Case> cases{
        {"files inside a removed folder", {"a/F/in.bin", "b/F/in.bin", "c/in.bin"}, {"a/F"}},
        {"a folder whose contents changed", {"a/F/in.bin", "b/F/in.bin"}, {"b/F/in.bin"}},
    };
    // In the first case a/F is removed, and a/F/in.bin vanishes with it although that file was
    // never ticked itself. In the second b/F stays behind without its file, so a later clean that
    // trusted it as a copy could remove a/F and with it the last one.
    for (const Case& test : cases) {
        testsupport::TempDir tree;
        const std::string s = tree / "scan";
        for (const auto& file : test.files) findertest::writeFile(s + "/" + file, 8192, 'c');
        DuplicateService::setScanPath(s);
        auto categories = scan("pro")->result.categoryInfo;
        // Without this check a scan that found nothing would delete nothing, and the test would
        // prove nothing.
        ASSERT_FALSE(categories[0].details.empty()) << test.name;

        for (const auto& path : test.firstClean) tick(categories, s + "/" + path);
        categories = clean(std::move(categories));
        // Before each further clean the list has to be honest: every group offers at least two
        // copies and each of them is still on disk. Then all of them are ticked, so that nothing
        // but the sparing rule protects the last copy.
        for (int round = 2; round <= 3; ++round) {
            for (const auto& group : categories[0].details) {
                EXPECT_GE(group->children.size(), 2u) << test.name;
                for (const auto& member : group->children)
                    EXPECT_TRUE(fs::exists(member->url.path())) << test.name << member->url.path();
            }
            tickEverything(categories);
            categories = clean(std::move(categories));
        }
        // Counts the original files still on disk. One has to survive the three cleans, and by
        // then no group has two copies left, so the list has to be empty.
        const auto left = std::count_if(test.files.begin(), test.files.end(),
                                        [&](const std::string& file) { return fs::exists(s + "/" + file); });
        EXPECT_GE(left, 1) << test.name;
        EXPECT_TRUE(categories[0].details.empty()) << test.name;
    }
}

}  // namespace

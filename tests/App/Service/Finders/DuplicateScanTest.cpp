#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "App/Service/Finders/DuplicateService.h"
#include "tests/App/Service/Finders/FinderTestSupport.h"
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

constexpr int64_t scanID = 7007;

FeatureInfo duplicateFeature() {
    FeatureInfo feature;
    feature.finder = scanID;
    int64_t finder = 0;
    for (const char* title : {"All", "Medias", "Picutre", "Documents", "Other", "Folder", "File", "Elsewhere"})
        feature.categoryInfo.push_back(CategoryInfo{.finder = finder++, .title = title, .size = 99});
    return feature;
}

using Seen = findertest::Recorder<FeatureInfo>;

std::shared_ptr<Seen> scan(const std::string& version) {
    auto seen = findertest::recorder<FeatureInfo>();
    DuplicateService::scanDuplicate(
        duplicateFeature(), version,
        findertest::recordProgress(seen), findertest::recordShares(seen), findertest::recordSingles(seen),
        [seen](FeatureInfo feature, int64_t total) {
            ++seen->doneCalls;
            seen->stateAtDone = Service::ScanStatus::value(scanID);
            seen->result = std::move(feature);
            seen->total = total;
        },
        platform::DispatchQueue::concurrent("scanDispatch"));
    findertest::waitForDone(seen);
    return seen;
}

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

class DuplicateScan : public ::testing::Test {
protected:
    void SetUp() override { DuplicateService::limitSize = 1; }
    void TearDown() override { DuplicateService::limitSize = 512; }
    testsupport::TempDir dir;
};

TEST_F(DuplicateScan, FindsEachSetOfCopiesOnceWithTheirFolders) {
    const std::string s = dir / "scan";
    const std::string copy(8192, 'a');
    for (const char* name : {"top/a.bin", "top/b.bin", "top2/c.bin", "top/notes.app.txt"})
        findertest::writeFile(s + "/" + name, 8192, 'a');
    fs::create_hard_link(s + "/top/a.bin", s + "/top/hardlink.bin");
    fs::create_symlink(s + "/top/a.bin", s + "/top/link.bin");
    findertest::writeFile(s + "/top/samesize.bin", 8192, 'b');
    findertest::writeFile(s + "/top/samehead.bin", 8192, 'a', "tail");
    findertest::writeFile(s + "/top/small1.bin", 100, 's');
    findertest::writeFile(s + "/top/small2.bin", 100, 's');
    findertest::writeFile(s + "/top/.hidden.bin", 8192, 'a');
    findertest::writeFile(s + "/top/My Applications/inside.bin", 8192, 'a');
    findertest::writeFile(s + "/top/photo.apples/inside.bin", 8192, 'a');
    for (const char* root : {"top/n1", "top/n2"}) findertest::writeFile(s + "/" + root + "/x/y/f.txt", 2048, 'q');
    findertest::writeFile(s + "/top/m1/sub/g.txt", 3000, 'g');
    findertest::writeFile(s + "/top/m2/other/g.txt", 3000, 'g');
    DuplicateService::setScanPath(s);

    const auto seen = scan("pro");
    EXPECT_EQ(seen->doneCalls, 1);
    EXPECT_EQ(seen->stateAtDone, static_cast<int>(Service::ScanState::end));

    const auto& categories = seen->result.categoryInfo;
    const auto& all = findertest::titled(categories, "All");
    using Paths = std::vector<std::string>;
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
    EXPECT_EQ(findertest::titled(categories, "Folder").details.size(), 4u);
    EXPECT_EQ(findertest::titled(categories, "File").details.size(), 3u);
    EXPECT_EQ(findertest::titled(categories, "Documents").details.size(), 3u);  // plain text
    for (const auto& group : findertest::titled(categories, "File").details) EXPECT_EQ(group->kind, DetailKind::File);
    const auto& elsewhere = findertest::titled(categories, "Elsewhere");
    EXPECT_TRUE(elsewhere.details.empty());
    EXPECT_EQ(elsewhere.size, 0);

    // Two top-level items: two shares and two ticks, then the two status texts in order.
    EXPECT_EQ(seen->shares, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(seen->singles.size(), 2u);
    std::vector<std::string> statuses;
    for (const auto& [text, size] : seen->progress)
        if (!text.starts_with("/")) statuses.push_back(text);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Sorting Data", "Make List"}));
}

TEST_F(DuplicateScan, EveryVersionEndsWithOneDone) {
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
    const auto folder = [&](const std::string& name) {
        return DetailInfo::make({.title = name, .size = 10, .kind = DetailKind::Folder,
                                 .url = platform::URL::fileURLWithPath(dir / name)});
    };
    // Empty files are files: those two folders agree. Folders holding only folders never do.
    const auto groups = DuplicateService::duplicateGroups(
        {{10, {folder("e1"), folder("e2"), folder("x1"), folder("x2"), folder("missing")}}});
    ASSERT_EQ(groups.size(), 1u);
    const auto node = DetailInfo::make({.children = groups[0]});
    EXPECT_EQ(groupPaths({node}, dir.path()), (std::vector<std::vector<std::string>>{{"e1", "e2"}}));
}

DetailInfoPtr member(const std::string& path, int64_t state) {
    return DetailInfo::make({.state = state, .size = 1, .kind = DetailKind::File, .url = platform::URL::fileURLWithPath(path)});
}

DetailInfoPtr group(std::vector<DetailInfoPtr> members) {
    const auto url = members.front()->url;
    return DetailInfo::make({.size = static_cast<int64_t>(members.size()), .url = url, .children = std::move(members)});
}

TEST(DuplicateClean, AtLeastOneCopyOfEveryGroupStays) {
    // A folder group {/d1, /d2} and a group of the files inside them; /e and /f an unrelated pair.
    auto d1 = member("/d1", 1), d2 = member("/d2", 0);
    auto f1 = member("/d1/f", 0), f2 = member("/d2/f", 1);
    auto e = member("/e", 1), f = member("/f", 1);
    auto g = member("/g", 1), h = member("/h", 0);
    std::vector<CategoryInfo> categories{
        CategoryInfo{.title = "All", .details = {group({d1, d2}), group({f1, f2}), group({e, f}), group({g, h})}},
        CategoryInfo{.title = "File"}};
    categories[1].details = {categories[0].details[1], categories[0].details[2]};

    DuplicateService::keepOneCopy(categories);
    // /d1 goes whole and /d2/f is ticked: the file group's first copy, inside /d1, must be saved, and
    // so /d1 is unticked. Of /e and /f the first stays. A group with a copy left alone is untouched.
    EXPECT_EQ(d1->state, 0);
    EXPECT_EQ(d2->state, 0);
    EXPECT_EQ(f2->state, 1);
    EXPECT_EQ(e->state, 0);
    EXPECT_EQ(f->state, 1);
    EXPECT_EQ(g->state, 1);
    EXPECT_EQ(categories[0].details[0]->state, 0);
    EXPECT_EQ(categories[0].details[2]->state, -1);
    EXPECT_EQ(categories[0].state, -1);
}

TEST(DuplicateClean, RebuildDropsGroupsLeftWithOneCopyAndRecountsTheRest) {
    testsupport::TempDir dir;
    const auto file = [&](const std::string& name, int64_t size) {
        findertest::writeFile(dir / name, static_cast<std::size_t>(size), 'z');
        return DetailInfo::make({.findex = 7, .size = size, .kind = DetailKind::File, .url = platform::URL::fileURLWithPath(dir / name)});
    };
    auto lonely = group({file("a1", 10), file("a2", 10)});
    auto kept = group({file("b1", 20), file("b2", 20), file("b3", 20)});
    kept->size = 60;
    lonely->children.pop_back();  // the clean took one copy
    kept->children.erase(kept->children.begin());
    std::vector<CategoryInfo> categories{CategoryInfo{.title = "All", .details = {lonely, kept}},
                                         CategoryInfo{.title = "Documents", .details = {lonely, kept}},
                                         CategoryInfo{.title = "File", .details = {lonely}},
                                         CategoryInfo{.title = "Folder", .details = {kept}}};

    const auto rebuilt = DuplicateService::filterAllFile(categories, 0);
    for (const char* title : {"All", "Documents", "File"}) {
        const auto& category = findertest::titled(rebuilt, title);
        ASSERT_EQ(category.details.size(), 1u) << title;
        EXPECT_EQ(category.details[0], kept) << title;
        EXPECT_EQ(category.size, 40) << title;
    }
    EXPECT_TRUE(findertest::titled(rebuilt, "Folder").details.empty());
    EXPECT_EQ(kept->findex, 0);
    EXPECT_EQ(kept->size, 40);
    EXPECT_EQ(kept->childrenInfos.totalNumber, 2);
    EXPECT_EQ(kept->children[1]->findex, 1);
    EXPECT_EQ(kept->children[1]->hashValue, 1);
    EXPECT_EQ(DuplicateService::filterAllFile({}, 0).size(), 0u);
}

TEST(DuplicateService, NameFilterDigestTextAndPathLevel) {
    EXPECT_FALSE(DuplicateService::duplicateFilter(platform::URL::fileURLWithPath("/u/photo.apples")));
    EXPECT_FALSE(DuplicateService::duplicateFilter(platform::URL::fileURLWithPath("/u/My Applications")));
    EXPECT_TRUE(DuplicateService::duplicateFilter(platform::URL::fileURLWithPath("/u/applications")));
    EXPECT_EQ(DuplicateService::dataConversionToMD5String(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(DuplicateService::dataConversionToMD5String("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");

    testsupport::TempDir dir;
    const std::string folder = dir.mkdir("Documents/Work");
    const auto pieces = std::count(folder.begin(), folder.end(), '/') + 2;  // leading "" and trailing ""
    EXPECT_EQ(DuplicateService::calculationPathLevel(folder), pieces);
    EXPECT_EQ(DuplicateService::calculationPathLevel(folder + "/missing"), pieces);
    EXPECT_EQ(DuplicateService::calculationPathLevel(std::nullopt), 0);
}

}  // namespace

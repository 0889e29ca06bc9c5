/*
 * Checks how LargeAndOldFileService sorts files into two size bands and two age bands, which files
 * of a home folder a scan keeps, and how the bands are rebuilt from category lists. The sorting
 * and rebuilding tests use made-up nodes dated back from one captured time. The scan tests run the
 * service on a redirected home folder through a helper that gathers the callbacks in one shared
 * recorder and waits for the end, so the assertions read a finished record.
 */
#include "App/Service/Finders/LargeAndOldFileService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "Platform/Foundation/FileManager.h"
#include "tests/App/Service/Finders/FinderTestSupport.h"
#include "tests/Support/TempDir.h"

using sweepora::CategoryInfo;
using sweepora::CategoryKind;
using sweepora::DetailInfo;
using sweepora::DetailInfoPtr;
using sweepora::DetailKind;
using sweepora::FeatureInfo;
using sweepora::LargeAndOldFileService;
using sweepora::Service;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Goes in as the feature's finder and is the key under which the done callback looks up the scan's
// state, so both must use the same number.
constexpr int64_t scanID = 6006;
constexpr auto day = 24h;

// Numbers the categories 0 to 4 in list order. Scan results are keyed by these numbers, so
// reordering the list changes what `result.at(0)` to `result.at(3)` mean below.
FeatureInfo largeAndOldFeature() {
    FeatureInfo feature;
    feature.finder = scanID;
    int64_t finder = 0;
    for (CategoryKind type : {CategoryKind::LargeAndOldFilesLargeThan100, CategoryKind::LargeAndOldFilesBetween5To100,
                              CategoryKind::LargeAndOldFilesOldThan1Year, CategoryKind::LargeAndOldFilesOldThan30Days,
                              CategoryKind::Clean})
        feature.categoryInfo.push_back(CategoryInfo{.finder = finder++, .type = type});
    return feature;
}

using Seen = findertest::Recorder<LargeAndOldFileService::Result>;

// Runs one scan and blocks until it is done. The callbacks share ownership of the recorder, so it
// stays alive for as long as the service holds any of them.
std::shared_ptr<Seen> scan(const std::string& version) {
    auto seen = findertest::recorder<LargeAndOldFileService::Result>();
    LargeAndOldFileService::scanLargeAndOldFile(
        largeAndOldFeature(), version,
        findertest::recordProgress(seen), findertest::recordShares(seen), findertest::recordSingles(seen),
        [seen](LargeAndOldFileService::Result result) {
            ++seen->doneCalls;
            // Read inside the callback, not after the wait, to show that the state has already
            // reached its end when done is called.
            seen->stateAtDone = Service::ScanStatus::value(scanID);
            seen->result = std::move(result);
        },
        platform::DispatchQueue::concurrent("scanDispatch"));
    findertest::waitForDone(seen);
    return seen;
}

// Order and repeats are lost in the set: a comparison tells which files a band holds, not their
// positions or how often they occur.
std::set<std::string> names(const std::vector<DetailInfoPtr>& files) {
    std::set<std::string> result;
    for (const auto& file : files) result.insert(file->url.lastPathComponent());
    return result;
}

// The path need not exist, as the node carries its own size and date. The 9 lies outside the
// positions 0 to 6 of the sorting test, so an index left unset there would show.
DetailInfoPtr file(const std::string& name, int64_t size, platform::Date date) {
    return DetailInfo::make({.findex = 9, .title = name, .size = size, .kind = DetailKind::File, .date = date,
                             .url = platform::URL::fileURLWithPath("/h/" + name)});
}

TEST(LargeAndOldFiles, BandsTakeStrictBoundsAndShareOneNode) {
    const platform::Date now = std::chrono::system_clock::now();
    const auto fresh = now - 1h;
    const std::vector<DetailInfoPtr> files{
        file("at5MB", LargeAndOldFileService::fiveMB, fresh),
        file("over5MB", LargeAndOldFileService::fiveMB + 1, fresh),
        file("at100MB", LargeAndOldFileService::hundredMB, fresh),
        file("over100MB", LargeAndOldFileService::hundredMB + 1, now - 730 * day),
        file("400days", 70'000, now - 400 * day),
        file("40days", 70'000, now - 40 * day),
        file("exactly30days", 70'000, now - LargeAndOldFileService::thirtyDays),
    };
    // Takes the same `now` the dates were built from, so the file of exactly thirty days sits
    // right on the bound and falls outside the band. Likewise exactly 5 MB is in no band, while
    // exactly 100 MB still belongs to the lower size band.
    const auto bands = LargeAndOldFileService::sortIntoBands(files, now);
    EXPECT_EQ(names(bands.largeThan100), (std::set<std::string>{"over100MB"}));
    EXPECT_EQ(names(bands.between5To100), (std::set<std::string>{"over5MB", "at100MB"}));
    EXPECT_EQ(names(bands.oldThan1Year), (std::set<std::string>{"over100MB", "400days"}));
    EXPECT_EQ(names(bands.oldThan30Days), (std::set<std::string>{"40days"}));
    // One node in a size and an age band, with its position in each.
    EXPECT_EQ(bands.largeThan100[0], bands.oldThan1Year[0]);
    // `id2` is the position in the size band and `id` the one in the age band, both as text. The
    // 400-day file follows over100MB in its age band, hence "1"; at100MB follows over5MB in its
    // size band, hence "1" too.
    EXPECT_EQ(files[3]->id2, "0");
    EXPECT_EQ(files[3]->id, "0");
    EXPECT_EQ(files[4]->id, "1");
    EXPECT_EQ(files[2]->id2, "1");
    EXPECT_FALSE(files[0]->id || files[0]->id2);
    // These three numbers follow the position in the input, so files that fall in no band are
    // numbered as well.
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i]->findex, static_cast<int64_t>(i));
        EXPECT_EQ(files[i]->hashValue, static_cast<int64_t>(i));
        EXPECT_EQ(files[i]->childrenInfos.finder, static_cast<int64_t>(i));
    }
}

TEST(LargeAndOldFiles, LibraryIsAWholePathComponent) {
    // A bare prefix match would wrongly take in LibraryNotes, and a search anywhere in the path
    // would take in Documents/Library. Only the folder directly under the given home counts,
    // together with what lies below it.
    const std::pair<const char*, bool> cases[] = {
        {"/h/Library", true},         {"/h/Library/Caches/x", true}, {"/h/LibraryNotes", false},
        {"/h/LibraryNotes/x", false}, {"/h/Documents/Library", false}, {"/other/h/Library", false},
        {"", false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(LargeAndOldFileService::isInsideLibrary(path, "/h"), inside) << path;
}

TEST(LargeAndOldFiles, ScanKeepsBigAndOldFilesOfTheHomeFolderOnce) {
    testsupport::TempDir dir;
    // The scan is given no folder, so the home must be redirected before it starts.
    findertest::RedirectedPlaces places(dir / "root");
    const std::string home = places.home();
    findertest::sparseFile(home + "/Documents/big.bin", 6'000'000);
    findertest::sparseFile(home + "/Documents/at100.bin", LargeAndOldFileService::hundredMB);
    findertest::sparseFile(home + "/Documents/giant.bin", LargeAndOldFileService::hundredMB + 1);
    // This pair pins the lower size limit for old files: 65,536 bytes is kept, one byte less is
    // not.
    findertest::ageBy(findertest::writeFile(home + "/Documents/old64k.bin", 65'536), 40 * day);
    findertest::ageBy(findertest::writeFile(home + "/Documents/old64kless1.bin", 65'535), 40 * day);
    findertest::writeFile(home + "/Documents/fresh1MB.bin", 1'000'000);
    // Restored or unpacked long after its last change: new to this disk, yet two years old.
    findertest::ageBy(findertest::writeFile(home + "/Documents/restored.bin", 65'536), 800 * day);
    findertest::sparseFile(home + "/Library/inside.bin", 6'000'000);
    findertest::sparseFile(home + "/LibraryNotes/notes.bin", 6'000'000);
    // Both links lead to files already listed under Documents, and neither link's name is expected
    // among the finds, so no content is counted twice.
    fs::create_hard_link(home + "/Documents/big.bin", home + "/Documents/hardlink.bin");
    fs::create_symlink(home + "/Documents/giant.bin", home + "/Documents/link.bin");
    findertest::sparseFile(home + "/.hidden/secret.bin", 6'000'000);
    findertest::sparseFile(home + "/Documents/folder.zip/inner.bin", 6'000'000);
    findertest::sparseFile(home + "/loose.bin", 6'000'000);

    const auto seen = scan("pro");
    EXPECT_EQ(seen->doneCalls, 1);
    EXPECT_EQ(seen->stateAtDone, static_cast<int>(Service::ScanState::end));

    std::set<std::string> found;
    for (const auto& [path, size] : seen->progress) found.insert(fs::path(path).filename().string());
    EXPECT_EQ(found, (std::set<std::string>{"big.bin", "at100.bin", "giant.bin", "old64k.bin", "restored.bin",
                                            "notes.bin", "loose.bin"}));

    const auto& result = seen->result;
    ASSERT_EQ(result.size(), 4u);  // the Clean category has no entry
    EXPECT_EQ(names(result.at(0).first), (std::set<std::string>{"giant.bin"}));
    EXPECT_EQ(names(result.at(1).first), (std::set<std::string>{"big.bin", "at100.bin", "notes.bin", "loose.bin"}));
    // Three files of 6,000,000 bytes plus at100.bin; a file listed twice would raise this sum even
    // though the name set hides it.
    EXPECT_EQ(result.at(1).second->fileSize, 18'000'000 + LargeAndOldFileService::hundredMB);
    EXPECT_EQ(result.at(1).second->url.path(), home);
    // The age is the last change, which is also the date the list shows.
    EXPECT_EQ(names(result.at(2).first), (std::set<std::string>{"restored.bin"}));
    EXPECT_EQ(names(result.at(3).first), (std::set<std::string>{"old64k.bin"}));
    for (const auto band : {2, 3})
        for (const auto& node : result.at(band).first)
            EXPECT_EQ(node->date, platform::FileManager::resourceValues(node->url.path())->modificationDate);

    // Documents, Library, LibraryNotes, loose.bin: 0 first, then four quarters and four ticks.
    EXPECT_EQ(seen->shares, (std::vector<float>{0, 0.25f, 0.25f, 0.25f, 0.25f}));
    // One entry per top-level item, Library included, although nothing inside it is kept.
    ASSERT_EQ(seen->singles.size(), 4u);
    int64_t kept = 0;
    for (const auto& [category, size] : seen->singles) {
        EXPECT_EQ(category, -1);
        kept += size;
    }
    // big, notes and loose make the 18,000,000; at100 and giant make twice the limit plus one;
    // old64k and restored add 65,536 each.
    EXPECT_EQ(kept, 18'000'000 + 2 * LargeAndOldFileService::hundredMB + 1 + 2 * 65'536);
}

TEST(LargeAndOldFiles, EveryScanEndsWithOneDone) {
    testsupport::TempDir dir;
    findertest::RedirectedPlaces places(dir / "root");  // an empty home folder
    // The version text changes nothing here: even an empty one gives a finished scan with four
    // empty bands.
    for (const char* version : {"regular", "pro", "Pro", ""}) {
        const auto seen = scan(version);
        EXPECT_EQ(seen->doneCalls, 1) << version;
        EXPECT_EQ(seen->stateAtDone, static_cast<int>(Service::ScanState::end)) << version;
        EXPECT_EQ(seen->result.size(), 4u) << version;
        for (const auto& [finder, entry] : seen->result) EXPECT_TRUE(entry.first.empty()) << version;
    }
}

TEST(LargeAndOldFiles, RebuildListsEachRemainingFileOncePerBand) {
    const platform::Date now = std::chrono::system_clock::now();
    auto both = file("both", LargeAndOldFileService::hundredMB + 1, now - 800 * day);
    auto sizeOnly = file("size", LargeAndOldFileService::fiveMB + 1, now);
    // Equal on purpose, so that the last check passes only if the rebuild numbers the files anew.
    both->findex = sizeOnly->findex = 3;  // numbers as a screen may have left them
    std::vector<CategoryInfo> categories{
        CategoryInfo{.finder = 0, .type = CategoryKind::LargeAndOldFilesLargeThan100, .details = {both}},
        CategoryInfo{.finder = 1, .size = 5, .type = CategoryKind::LargeAndOldFilesBetween5To100, .details = {sizeOnly}},
        CategoryInfo{.finder = 2, .type = CategoryKind::LargeAndOldFilesOldThan1Year, .details = {both}},
        CategoryInfo{.finder = 3, .type = CategoryKind::LargeAndOldFilesOldThan30Days},
        CategoryInfo{.finder = 4, .type = CategoryKind::Clean, .details = {sizeOnly}},
    };
    // `both` stands in a size and an age list and must stay in each once. `sizeOnly` is also
    // listed under Clean, which comes back empty, and the size of 5 is carried over rather than
    // summed from the files.
    const auto rebuilt = LargeAndOldFileService::filterAllFile(categories);
    ASSERT_EQ(rebuilt.size(), 5u);
    EXPECT_EQ(rebuilt[0].details, (std::vector<DetailInfoPtr>{both}));
    EXPECT_EQ(rebuilt[1].details, (std::vector<DetailInfoPtr>{sizeOnly}));
    EXPECT_EQ(rebuilt[1].size, 5);
    EXPECT_EQ(rebuilt[2].details, (std::vector<DetailInfoPtr>{both}));
    EXPECT_TRUE(rebuilt[3].details.empty());
    EXPECT_TRUE(rebuilt[4].details.empty());
    EXPECT_NE(both->findex, sizeOnly->findex);
}

}  // namespace

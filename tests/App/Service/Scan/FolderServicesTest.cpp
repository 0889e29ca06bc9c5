/*
 * Runs FolderServices::urlsInfoList over small trees and checks the nodes, counters and progress
 * it hands back for each root. Nearly every test goes through the walk helper, which gathers all
 * callbacks into one value and drains the main queue before returning it. What a scan takes is
 * decided by a filter: its return value accepts or refuses the item, and through the enumerator it
 * can keep the walk out of a folder. The scan state is stored by scan id outside the call, so the
 * test that suspends a scan uses an id of its own.
 */
#include "App/Service/Scan/FolderServices.h"
#include "App/Service/Scan/Service.h"
#include "tests/App/Service/Scan/ScanTestSupport.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace sweepora {
namespace {

using platform::URL;

// The type description is left out on purpose of this set: nodes then carry an empty description,
// which the test on kinds of file compares with a run that asks for it.
const ResourceKeys allKeys{ResourceKey::localizedName, ResourceKey::fileSize,  ResourceKey::effectiveIcon,
                           ResourceKey::isDirectory,   ResourceKey::isPackage, ResourceKey::isHidden,
                           ResourceKey::path};

// All that one scan reported. The completion calls are counted, not just noted, so that a scan
// finishing twice is told from one finishing once.
struct Walk {
    std::vector<RootResult> roots;
    std::vector<std::pair<std::string, int64_t>> progress;
    std::vector<float> percents;
    int dones = 0;
};

// The callbacks write into a local by reference, so the main queue must be drained before the
// function returns; a callback still waiting there would later write to a variable that is gone.
Walk walk(const std::vector<URL>& roots, FolderServices::Filter filter, int64_t scanID = 700,
          platform::DirectoryEnumerationOptions options = {}, ResourceKeys keys = allKeys) {
    Walk result;
    FolderServices::urlsInfoList(
        roots, 1, keys, options, scanID,
        [&](const std::string& path, int64_t size) { result.progress.emplace_back(path, size); },
        [&](float percent) { result.percents.push_back(percent); }, std::move(filter),
        [&](const std::vector<RootResult>& details) {
            result.roots = details;
            ++result.dones;
        });
    scantest::drainMain();
    return result;
}

// Leaves the enumerator alone, so the walk goes down into every folder, and the filter also works
// for a plain file root, where the enumerator is null.
bool acceptAll(const URLResourceValues&, platform::DirectoryEnumerator*) { return true; }

// The empty folder is accepted and counted, so folderNumber is 1 and there are two progress calls,
// but having no bytes it gets no node. Only file.txt, 10 bytes, is listed.
TEST(FolderServicesTest, CountsEveryAcceptedItemAndListsOnlyNonEmptyOnes) {
    testsupport::TempDir dir;
    dir.write("root/file.txt", "0123456789");
    dir.mkdir("root/empty");
    Walk result = walk({URL::fileURLWithPath(dir / "root")}, acceptAll);

    ASSERT_EQ(result.dones, 1);
    ASSERT_EQ(result.roots.size(), 1u);
    const RootResult& root = result.roots[0];
    ASSERT_EQ(root.details.size(), 1u);
    const DetailInfo& node = *root.details[0];
    EXPECT_EQ(node.kind, DetailKind::File);
    EXPECT_EQ(node.size, 10);
    EXPECT_EQ(node.findex, 0);
    EXPECT_EQ(node.state, 1);
    EXPECT_EQ(node.title, "file.txt");
    EXPECT_TRUE(node.canModify);
    EXPECT_EQ(node.url.path(), dir / "root/file.txt");
    EXPECT_EQ(root.info->fileSize, 10);
    EXPECT_EQ(root.info->fileNumber, 1);
    EXPECT_EQ(root.info->folderSize, 0);
    EXPECT_EQ(root.info->folderNumber, 1);
    EXPECT_EQ(result.progress.size(), 2u);
    EXPECT_EQ(result.percents, std::vector<float>{1.0f});
}

TEST(FolderServicesTest, EveryNodeKnowsItsOwnPath) {
    // Folders met again after their subfolders, names that begin like a sibling folder's, a root with a
    // trailing slash: each node's location and icon are the walked item's path, in walk order.
    testsupport::TempDir dir;
    // The names ab, "a b" and b2 start like a and b, which would expose a path compared by prefix
    // without regard to the separator. The files z, 3 and 7 can turn up after a subfolder beside
    // them has been walked, when the parent's path is needed again.
    for (const char* file : {"root/a/1", "root/a/b/c/d/2", "root/a/b/3", "root/a/b2/4", "root/a/z", "root/ab/5",
                             "root/a b/6", "root/top", "root/a/b/c/7"})
        dir.write(file, "x");
    // Enough nodes to be made in several batches on other threads, still handed over in walk order.
    for (int i = 0; i < 5000; ++i) dir.write("root/many/" + std::to_string(i % 50) + "/" + std::to_string(i), "x");
    Walk result = walk({URL::fileURLWithPath(dir / "root/")}, acceptAll);
    std::vector<std::string> walked;
    // A second walk of the same tree serves as the expected order. The two lists can be equal only
    // because no folder or file here is empty; an empty one would be walked but get no node.
    platform::DirectoryEnumerator reference(dir / "root/");
    while (auto entry = reference.nextObject()) walked.push_back(entry->path);  // every folder holds a byte

    const auto& nodes = result.roots.at(0).details;
    std::vector<std::string> located, icons;
    for (const auto& node : nodes) {
        EXPECT_EQ(node->findex, static_cast<int64_t>(located.size()));
        located.push_back(node->url.path());
        icons.push_back(node->icon.iconOfFile);
        // Compares the whole URL with one built from the path, so a difference in escaping shows
        // even where both give the same path.
        EXPECT_EQ(node->url.url(), URL::fileURLWithPath(node->url.path()));
    }
    EXPECT_EQ(located, walked);
    EXPECT_EQ(icons, walked);
    // The nine named files and their seven folders (a, b, c, d, b2, ab and "a b") make 16. Then
    // come many itself, its 50 subfolders and the 5000 files in them.
    EXPECT_EQ(walked.size(), 16u + 1 + 50 + 5000);
}

TEST(FolderServicesTest, AFolderTakenWholeIsMeasuredOnceWithHiddenAndPackageContents) {
    testsupport::TempDir dir;
    dir.write("root/cache/a", "12345");
    dir.write("root/cache/deep/.hidden", "123");
    dir.write("root/cache/Tool.app/Contents/bin", "12");
    // Accepting a folder while skipping its descendants takes it whole: one node stands for
    // everything below. The enumerator is used without a null check, which holds because the root
    // is a folder.
    auto takeWhole = [](const URLResourceValues& values, platform::DirectoryEnumerator* enumerator) {
        if (values.isDirectory().value_or(false)) enumerator->skipDescendants();
        return true;
    };
    Walk result = walk({URL::fileURLWithPath(dir / "root")}, takeWhole);
    ASSERT_EQ(result.roots[0].details.size(), 1u);
    EXPECT_EQ(result.roots[0].details[0]->kind, DetailKind::Folder);
    // 5 + 3 + 2 = 10, with the hidden file and the package contents included. The files were
    // measured but not walked, so fileNumber stays 0 and no byte is added twice.
    EXPECT_EQ(result.roots[0].details[0]->size, 10);
    EXPECT_EQ(result.roots[0].info->folderSize, 10);
    EXPECT_EQ(result.roots[0].info->fileNumber, 0);
}

TEST(FolderServicesTest, MissingRefusedDuplicateAndEmptyRootListsStillFinishOnce) {
    testsupport::TempDir dir;
    dir.write("root/a", "abc");
    const URL root = URL::fileURLWithPath(dir / "root");
    const URL missing = URL::fileURLWithPath(dir / "missing");

    // One root whose items are all refused and one that does not exist: each still has its entry
    // in the result, with no nodes and zero counts. Refused items cause no progress call.
    Walk refused = walk({root, missing}, [](const URLResourceValues&, platform::DirectoryEnumerator*) { return false; });
    EXPECT_EQ(refused.dones, 1);
    ASSERT_EQ(refused.roots.size(), 2u);
    for (const RootResult& r : refused.roots) {
        EXPECT_TRUE(r.details.empty());
        EXPECT_EQ(r.info->fileNumber + r.info->folderNumber, 0);
    }
    EXPECT_TRUE(refused.progress.empty());
    EXPECT_EQ(refused.percents.size(), 1u);

    // The same URL given twice is scanned once and yields one result, so callers cannot match
    // results to the roots they passed by position.
    Walk twice = walk({root, root}, acceptAll);
    EXPECT_EQ(twice.roots.size(), 1u);
    EXPECT_EQ(twice.roots[0].details.size(), 1u);

    // With no roots at all the completion still comes, once, along with a percentage of 1, so a
    // caller waiting for the end is not left hanging.
    Walk none = walk({}, acceptAll);
    EXPECT_EQ(none.dones, 1);
    EXPECT_TRUE(none.roots.empty());
    EXPECT_EQ(none.percents, std::vector<float>{1.0f});
}

// For a root that is a file there is nothing to enumerate, so the filter gets a null enumerator
// and must not use it unchecked. The empty file follows the same rule as an empty folder: counted
// and reported as progress, but not listed.
TEST(FolderServicesTest, PlainFileRootIsOneItemWithoutEnumerator) {
    testsupport::TempDir dir;
    const std::string file = dir.write("lone.log", "1234");
    const std::string empty = dir.write("empty.log");
    bool sawEnumerator = false;
    Walk result = walk({URL::fileURLWithPath(file), URL::fileURLWithPath(empty)},
                       [&](const URLResourceValues&, platform::DirectoryEnumerator* enumerator) {
                           sawEnumerator = sawEnumerator || enumerator;
                           return true;
                       });
    EXPECT_FALSE(sawEnumerator);
    ASSERT_EQ(result.roots.size(), 2u);
    EXPECT_EQ(result.roots[0].details.size(), 1u);
    EXPECT_TRUE(result.roots[1].details.empty());
    EXPECT_EQ(result.roots[1].info->fileNumber, 1);
    EXPECT_EQ(result.progress.size(), 2u);
}

TEST(FolderServicesTest, ANodeIsDescribedByItsKindOfFileWhenTheCallerAsks) {
    // The session's language words the descriptions; English here.
    ASSERT_EQ(setenv("LANGUAGE", "en", 1), 0);
    testsupport::TempDir dir;
    dir.write("root/paper.pdf", "%PDF-1.4");
    dir.write("root/photo.PNG", "not really a picture");  // by its name: nothing is read
    dir.write("root/blob.xyzzy", "x");
    dir.write("root/album/inside.png", "x");
    // The link's own size is the length of the path it names, so it is not empty and gets a node.
    ASSERT_EQ(symlink((dir / "root/paper.pdf").c_str(), (dir / "root/link.pdf").c_str()), 0);
    const std::string lone = dir.write("lone.png", "x");
    // The null check is needed here because one of the two roots, lone.png, is a plain file.
    auto takeFolders = [](const URLResourceValues& values, platform::DirectoryEnumerator* enumerator) {
        if (enumerator && values.isDirectory().value_or(false)) enumerator->skipDescendants();
        return true;
    };
    ResourceKeys described = allKeys;
    described.insert(ResourceKey::localizedTypeDescription);
    // Keyed by title, so the names must differ across both roots, or one node would hide another.
    // Using a folder root and a file root covers both ways a node comes about.
    const auto descriptions = [&](ResourceKeys keys) {
        std::map<std::string, std::string> byTitle;
        for (const RootResult& root : walk({URL::fileURLWithPath(dir / "root"), URL::fileURLWithPath(lone)},
                                           takeFolders, 700, {}, keys)
                                          .roots)
            for (const auto& node : root.details) byTitle[node->title] = node->description;
        return byTitle;
    };

    // The link is described as a link and not as the PDF it points at. The folder album was taken
    // whole, so inside.png does not appear.
    EXPECT_EQ(descriptions(described), (std::map<std::string, std::string>{{"paper.pdf", "PDF document"},
                                                                            {"photo.PNG", "PNG image"},
                                                                            {"blob.xyzzy", "unknown"},
                                                                            {"album", "folder"},
                                                                            {"link.pdf", "symbolic link"},
                                                                            {"lone.png", "PNG image"}}));
    for (const auto& [title, description] : descriptions(allKeys)) EXPECT_EQ(description, "") << title;
}

TEST(FolderServicesTest, SuspendedScanCollectsNothingMoreButStillFinishes) {
    testsupport::TempDir dir;
    dir.write("root/a", "abc");
    dir.write("root/b", "abc");
    // The state stays stored under this id after the test, and the last walk leaves it suspended.
    // The other tests use 700, which is not touched here.
    constexpr int64_t scanID = 701;
    // Suspended before it begins, the scan collects nothing, yet it still calls the completion
    // once and has an entry for the root.
    Service::ScanStatus::set(scanID, Service::ScanState::suspend);
    Walk result = walk({URL::fileURLWithPath(dir / "root")}, acceptAll, scanID);
    EXPECT_EQ(result.dones, 1);
    EXPECT_TRUE(result.roots[0].details.empty());

    // A stop that arrives mid-walk keeps what came before it.
    Service::ScanStatus::set(scanID, Service::ScanState::start);
    // The filter suspends the scan while looking at the first item. That item is still kept and
    // the second is not, so one node remains of two files.
    Walk stopped = walk({URL::fileURLWithPath(dir / "root")},
                        [&](const URLResourceValues&, platform::DirectoryEnumerator*) {
                            Service::ScanStatus::set(scanID, Service::ScanState::suspend);
                            return true;
                        },
                        scanID);
    EXPECT_EQ(stopped.roots[0].details.size(), 1u);
}

TEST(FolderServicesTest, NamesAreBytesAndLinksAreNeverFollowed) {
    testsupport::TempDir dir;
    // The name holds %41, which decoding would turn into A, and a byte that is not valid UTF-8.
    // Either would lose the file if the name were treated as text or decoded once too often.
    const std::string odd = dir.write("root/a%41\xff name", "12345");
    dir.write("outside/big", std::string(1000, 'x'));
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "root/link").c_str()), 0);
    // A link back to its own folder: following it would lead round in circles or count the same
    // bytes again.
    ASSERT_EQ(symlink((dir / "root").c_str(), (dir / "root/loop").c_str()), 0);
    auto takeFolders = [](const URLResourceValues& values, platform::DirectoryEnumerator* enumerator) {
        if (values.isDirectory().value_or(false)) enumerator->skipDescendants();
        return true;
    };
    // Both top folders are taken whole, so the total is what measuring them gives: 1000 in
    // outside, and in root the 5 bytes of the odd file plus the two links.
    Walk result = walk({URL::fileURLWithPath(dir.path())}, takeFolders);
    int64_t total = result.roots[0].info->fileSize + result.roots[0].info->folderSize;
    // "outside" once, and each link by its own length, the length of the path it names.
    const auto linkLengths = static_cast<int64_t>((dir / "outside").size() + (dir / "root").size());
    EXPECT_EQ(total, 1000 + 5 + linkLengths);

    Walk inner = walk({URL::fileURLWithPath(dir / "root")}, acceptAll);
    auto& nodes = inner.roots[0].details;
    auto found = std::find_if(nodes.begin(), nodes.end(), [&](const DetailInfoPtr& n) { return n->url.path() == odd; });
    ASSERT_NE(found, nodes.end());
    EXPECT_EQ((*found)->size, 5);
    // The node's URL leads back to the file on disk: the same 5 bytes are found through it.
    EXPECT_EQ(FolderServices::calculateSize((*found)->url, DetailKind::File), 5);
}

TEST(FolderServicesTest, ARootThatIsALinkIsFollowedOnceAndNothingBelowIt) {
    testsupport::TempDir dir;
    dir.write("kept/elsewhere/a", "12");
    dir.write("kept/elsewhere/file", "123");
    dir.write("outside/big", std::string(1000, 'x'));
    ASSERT_EQ(symlink((dir / "kept/elsewhere").c_str(), (dir / "cache").c_str()), 0);
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "kept/elsewhere/link").c_str()), 0);
    ASSERT_EQ(symlink((dir / "kept/elsewhere/file").c_str(), (dir / "fileLink").c_str()), 0);
    // The filter refuses every link, so the roots would give nothing if they were presented as
    // links. They are resolved first, and the filter sees what they lead to.
    Walk result = walk({URL::fileURLWithPath(dir / "cache"), URL::fileURLWithPath(dir / "fileLink")},
                       [](const URLResourceValues& values, platform::DirectoryEnumerator*) {
                           return !values.all().isSymbolicLink;
                       });
    ASSERT_EQ(result.roots.size(), 2u);
    std::vector<std::string> paths;
    for (const auto& root : result.roots)
        for (const auto& node : root.details) paths.push_back(node->url.path());
    // The paths of both roots are put together and sorted, so the check does not depend on walk
    // order. The name file comes twice, once as an entry of the first root and once as the second
    // root itself: different roots are not compared for overlap.
    std::sort(paths.begin(), paths.end());
    // The resolved places are listed, never the links themselves nor what the inner link points at.
    EXPECT_EQ(paths, (std::vector<std::string>{dir / "kept/elsewhere/a", dir / "kept/elsewhere/file",
                                               dir / "kept/elsewhere/file"}));
}

// The kind passed in chooses how the size is found. Folder and Package both add up everything
// below, hidden files included: 3 + 2 + 4 = 9. File gives the file's own length, SearchKey gives 0
// even for an existing file, and a missing folder gives 0 instead of an error.
TEST(FolderServicesTest, CalculateSizeByKind) {
    testsupport::TempDir dir;
    dir.write("f/a", "123");
    dir.write("f/.h", "45");
    dir.write("f/sub/b", "6789");
    EXPECT_EQ(FolderServices::calculateSize(URL::fileURLWithPath(dir / "f"), DetailKind::Folder), 9);
    EXPECT_EQ(FolderServices::calculateSize(URL::fileURLWithPath(dir / "f"), DetailKind::Package), 9);
    EXPECT_EQ(FolderServices::calculateSize(URL::fileURLWithPath(dir / "f/a"), DetailKind::File), 3);
    EXPECT_EQ(FolderServices::calculateSize(URL::fileURLWithPath(dir / "f/a"), DetailKind::SearchKey), 0);
    EXPECT_EQ(FolderServices::calculateSize(URL::fileURLWithPath(dir / "none"), DetailKind::Folder), 0);
}

}  // namespace
}  // namespace sweepora

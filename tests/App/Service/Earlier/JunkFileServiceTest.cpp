/*
 * Checks how junk categories are filled from their folders, and how the photo category is filled
 * from inside a photo library. Two tests hand a category straight to scanFolder, which changes it
 * in place; the third runs the whole module scan on redirected platform folders and reads the
 * result from the module table.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Earlier/JunkFileService.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Service/Earlier/EarlierTestSupport.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace {

using namespace earliertest;
using sweepora::FolderUrl;
using sweepora::JunkFileService;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::UnorderedElementsAre;

std::string fileURL(const std::string& path) { return platform::URL::fileURLWithPath(path).absoluteString(); }

TEST(EarlierJunkFiles, FolderListsNumberTheirItemsAcrossFoldersWithTheCategoryState) {
    testsupport::TempDir dir;
    dir.write("one/a", "aa");
    dir.write("one/sub/b", "bbb");
    dir.write("two/c", "c");
    // The state of -1 becomes 0 during the scan, and the category's folders take the same value.
    Category junk = category({}, -1);
    junk.urls = {FolderUrl(fileURL(dir / "one")), FolderUrl(fileURL(dir / "missing")), FolderUrl(fileURL(dir / "two"))};
    std::vector<float> shares;
    JunkFileService::scanFolder(junk, {}, [&](float share) { shares.push_back(share); });
    drain();
    EXPECT_EQ(junk.state, 0);
    EXPECT_THAT(shares, ElementsAre(FloatNear(1.0f / 3, 1e-6f), FloatNear(1.0f / 3, 1e-6f), FloatNear(1.0f / 3, 1e-6f)));
    // Numbering runs on from one folder to the next, so c gets 2. The missing folder uses up no
    // number but still reports its third.
    EXPECT_THAT(names(junk.files), UnorderedElementsAre("a@0", "sub@1", "c@2"));
    // 2 bytes in a, 3 in sub/b and 1 in c.
    EXPECT_EQ(junk.size, 6);
    for (const auto& url : junk.urls) EXPECT_EQ(url.checked, 0);
}

TEST(EarlierJunkFiles, ACategoryWithoutFoldersKeepsWhatItHad) {
    Category junk = category({node("/x", 1)});
    // Differs from the node's own size of 10, so the check below shows that the size was left
    // alone and not summed again.
    junk.size = 5;
    int shares = 0;
    JunkFileService::scanFolder(junk, {}, [&](float) { ++shares; });
    drain();
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(junk.files.size(), 1u);
    EXPECT_EQ(junk.size, 5);
}

TEST(EarlierJunkFiles, PhotoLibraryOffersItsFaceCachesNeverItsMedia) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir / "root");
    // Asked for only after the redirection above, so the library is built where the scan will
    // look.
    const std::string library = platform::Locations::pictures() + "/Main.photoslibrary";
    for (const auto& path : {library + "/resources/media/face/x/a.jpg", library + "/resources/media/face/b.jpg",
                             library + "/resources/media/master/original.jpg", library + "/originals/1/photo.heic"}) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // the scan starts.
        std::ofstream(path) << "12";
    }
    installModule(JunkFileService::moduleIndex, {category({}, 1, "Photo"), category({}, 1, "photo")});
    bool done = false;
    JunkFileService::scan({}, {}, [&] { done = true; });
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return done; }, std::chrono::seconds(5)));
    const auto& scanned = *sweepora::AppModuleService::appModules()[JunkFileService::moduleIndex].categories;
    // Only files below the face folder are listed, 2 bytes each. b.jpg lies directly in it and is
    // numbered before a.jpg, one folder down.
    EXPECT_THAT(names(scanned[0].files), UnorderedElementsAre("a.jpg@1", "b.jpg@0"));
    EXPECT_EQ(scanned[0].size, 4);
    // The files take over the category's state of 1.
    for (const auto& file : scanned[0].files) EXPECT_EQ(file->checked, 1);
    // A type that differs in case is walked as folders, and this one lists none.
    EXPECT_TRUE(scanned[1].files.empty());
}

}  // namespace

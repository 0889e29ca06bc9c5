#include <gtest/gtest.h>

#include <fstream>

#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"
#include "tests/Support/BinaryPlist.h"

namespace sweepora {
namespace {

using PrivacyInfos::BowserList;

// A download list whose key holds U+0000 would end the process once read: the scan passes over it
// and reads the rest of the profile; a clean that finds the list changed to one removes nothing.
TEST(SafariPlistTest, ADownloadListWithANulKeyIsPassedOverByTheScanAndTheClean) {
    privacytest::BrowserHome home;
    const std::string folder = home.safariFolder();
    privacytest::fillSafari(folder, home.dir().write("Downloads/photo.jpg", "123"));
    CategoryInfo scanned = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
    auto& downloads = scanned.details.at(static_cast<std::size_t>(BowserList::Download));
    ASSERT_FALSE(downloads->children.empty());
    std::ofstream(folder + "/Downloads.plist", std::ios::binary | std::ios::trunc) << testsupport::plistWithNulKey();

    const CategoryInfo rescanned = PrivacyInfos::getSafariInfoList(*PrivacyInfos::safariProfile());
    EXPECT_TRUE(rescanned.details.at(static_cast<std::size_t>(BowserList::Download))->children.empty());
    EXPECT_FALSE(rescanned.details.at(static_cast<std::size_t>(BowserList::Visit))->children.empty());

    downloads->children.front()->state = 1;
    downloads->state = -1;
    scanned.state = -1;
    EXPECT_EQ(PrivacyFolderInfo::cleanSafari(scanned).number, 0);
}

}  // namespace
}  // namespace sweepora

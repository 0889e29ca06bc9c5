/*
 * Checks the grid of average colours that AHAAlgorithm takes from a picture, along with some small
 * finder helpers. The fixture writes a generated two-colour PNG into a temporary folder, the
 * algorithm reads it back by path, and the expected colours follow from where the red and blue
 * halves meet. The last test needs no picture and runs a large-file scan with the process's
 * current directory moved to a temporary folder.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/Service/Earlier/AHAAlgorithm.h"
#include "App/Service/Earlier/FinderFolderRecords.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/Support/TempDir.h"

namespace {

using sweepora::AHAAlgorithm;
using Colour = AHAAlgorithm::Colour;
using testing::ElementsAre;

// A picture whose left `split` columns are red and the rest blue.
platform::RGBAImage twoColours(int width, int height, int split) {
    platform::RGBAImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* pixel = image.pixel(x, y);
            // Green is never written, so the expected {255, 0, 0} and {0, 0, 255} rely on a new
            // image starting at zero.
            pixel[0] = x < split ? 255 : 0;
            pixel[2] = x < split ? 0 : 255;
            pixel[3] = 255;
        }
    }
    return image;
}

class AverageHashBlocks : public testing::Test {
protected:
    std::string picture(const std::string& name, const platform::RGBAImage& image) {
        const std::string path = dir / name;
        EXPECT_TRUE(platform::ImageWriter::write(path, image, platform::ImageWriter::Format::png));
        return path;
    }
    testsupport::TempDir dir;
};

TEST_F(AverageHashBlocks, BlocksInRowMajorOrderWithTheirAverageColour) {
    // With 4 blocks a side each block covers 2 x 2 pixels, so the colour edge at column 4 falls
    // between blocks and no average is mixed. Index 5 is 1 * 4 + 1 and covers columns 2 and 3;
    // index 6 covers columns 4 and 5.
    const auto path = picture("split.png", twoColours(8, 8, 4));
    const auto blocks = AHAAlgorithm::block_Osx_Getblocks(path, 4, 1);
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 16u);
    EXPECT_EQ(blocks->at(5), (Colour{255, 0, 0}));  // row 1, column 1
    EXPECT_EQ(blocks->at(6), (Colour{0, 0, 255}));
    // A block count above the width reads the last column for every block beyond it.
    const auto fine = AHAAlgorithm::block_Osx_Getblocks(path, 10, 0);
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->at(9), (Colour{0, 0, 255}));
    EXPECT_EQ(fine->at(99), (Colour{0, 0, 255}));
}

TEST_F(AverageHashBlocks, OrientationTurnsThePictureUpright) {
    // Stored 40 x 30, left quarter red; turned a quarter clockwise, red is at the top.
    const auto path = picture("turned.png", twoColours(40, 30, 10));
    EXPECT_EQ(AHAAlgorithm::oriented(twoColours(40, 30, 10), 6).width, 30);
    const auto upright = AHAAlgorithm::block_Osx_Getblocks(path, 2, 6);
    ASSERT_TRUE(upright);
    // Upright, the picture is 30 x 40 and each of the 2 x 2 blocks is 20 rows high. Red fills the
    // top 10 rows, so block 0 averages 127, while block 2 starts at row 20 and is all blue.
    EXPECT_EQ(upright->at(0)[0], 255 * 10 / 20);
    EXPECT_EQ(upright->at(2), (Colour{0, 0, 255}));
    // 9 lies outside the EXIF orientations 1 to 8 and gives the same blocks as 0.
    EXPECT_EQ(AHAAlgorithm::block_Osx_Getblocks(path, 2, 9), AHAAlgorithm::block_Osx_Getblocks(path, 2, 0));
}

TEST_F(AverageHashBlocks, AnUnreadablePictureHasNoBlocks) {
    const std::string broken = dir.write("broken.png", "not a picture");
    EXPECT_FALSE(AHAAlgorithm::block_Osx_Getblocks(broken, 4, 1));
    EXPECT_FALSE(AHAAlgorithm::block_Osx_Getblocks(dir / "missing.png", 4, 1));
}

TEST(EarlierFinderHelpers, SmallHelpersAndRecords) {
    EXPECT_EQ(AHAAlgorithm::min(3, 3), 3);
    EXPECT_DOUBLE_EQ(AHAAlgorithm::getPrecent(2.0, 8.0), 0.25);
    // The smaller value is divided by the larger, whichever comes first.
    EXPECT_DOUBLE_EQ(AHAAlgorithm::getPrecent(8.0, 2.0), 0.25);
    EXPECT_THAT(sweepora::SimilarFolderInfo::getOsxBlock({12, 200, 7}), ElementsAre(12, 200, 7));
    EXPECT_EQ(sweepora::SimilarFolderInfo::emptyCategory().files.size(), 1u);
    EXPECT_EQ(sweepora::SimilarFolderInfo::emptyCategory().finder, 0);
    EXPECT_TRUE(sweepora::DuplicateFolderInfo::emptyCategory().files.empty());
    EXPECT_FALSE(sweepora::DuplicateFolderInfo::emptyCategory().finder);

    testsupport::TempDir dir;
    dir.write("a", "1");
    const auto before = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back before the checks and
    // before the temporary folder goes away. The folder holds one file, hence one call of the
    // filter.
    std::filesystem::current_path(dir / "");
    int consulted = 0;
    sweepora::Category kept;
    kept.title = "kept";
    const auto categories = sweepora::LargeAndOldFileFolderInfo::getLargeAndOldFileInfoList(
        {kept}, {}, {}, [&](const sweepora::URLResourceValues&) {
            ++consulted;
            return sweepora::FilterType::NoSkip;
        });
    std::filesystem::current_path(before);
    EXPECT_EQ(consulted, 1);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].title, "kept");
}

}  // namespace

#include "App/Service/Finders/DHAAlgorithm.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "App/Service/Finders/SimilarService.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/App/Service/Finders/FaintPicture.h"
#include "tests/Platform/Imaging/PaintedImage.h"
#include "tests/Support/TempDir.h"

using platform::ImageWriter;
using platform::RGBAImage;
using sweepora::DHAAlgorithm;

namespace {

using findertest::faint;
using imagingtest::Colour;
using imagingtest::paint;

Colour grey(std::uint8_t v) { return {v, v, v, 255}; }

// Nine columns of 10 x 80 pixels, so that the 9 x 8 copy holds each column's colour exactly.
std::string writeColumns(const testsupport::TempDir& dir, const std::string& name,
                         const std::function<Colour(int column)>& colourOf,
                         ImageWriter::Format format = ImageWriter::Format::png) {
    const auto path = dir / name;
    EXPECT_TRUE(ImageWriter::write(path, paint(90, 80, [&](int x, int) { return colourOf(x / 10); }), format, 95));
    return path;
}

std::vector<int> repeated(int value) { return std::vector<int>(64, value); }

}  // namespace

TEST(DHAAlgorithm, HashesColumnsThatDarkenOrBrightenOrStayFlat) {
    testsupport::TempDir dir;
    const auto darker = writeColumns(dir, "darker.png", [](int c) { return grey(static_cast<std::uint8_t>(250 - 25 * c)); });
    const auto lighter = writeColumns(dir, "lighter.png", [](int c) { return grey(static_cast<std::uint8_t>(25 * c)); });
    const auto flat = writeColumns(dir, "flat.png", [](int) { return Colour{200, 40, 90, 255}; });
    const auto jpeg = writeColumns(dir, "darker.jpg", [](int c) { return grey(static_cast<std::uint8_t>(250 - 25 * c)); },
                                   ImageWriter::Format::jpeg);

    EXPECT_EQ(DHAAlgorithm::grayImage(darker, 9, 8), repeated(1));
    EXPECT_EQ(DHAAlgorithm::grayImage(lighter, 9, 8), repeated(0));
    EXPECT_EQ(DHAAlgorithm::grayImage(flat, 9, 8), repeated(0));
    EXPECT_EQ(DHAAlgorithm::grayImage(jpeg, 9, 8), repeated(1));
}

TEST(DHAAlgorithm, OrdersValuesByRowThenColumnAndTellsAMirrorApart) {
    testsupport::TempDir dir;
    // Only the bottom row darkens at its last step; everything else is flat.
    const auto path = dir / "corner.png";
    ASSERT_TRUE(ImageWriter::write(path, paint(9, 8, [](int x, int y) { return grey(y == 7 && x == 8 ? 0 : 200); }),
                                   ImageWriter::Format::png));
    const auto mirrored = dir / "mirrored.png";
    ASSERT_TRUE(ImageWriter::write(mirrored, paint(9, 8, [](int x, int y) { return grey(y == 7 && x == 0 ? 0 : 200); }),
                                   ImageWriter::Format::png));

    auto expected = repeated(0);
    expected[63] = 1;
    EXPECT_EQ(DHAAlgorithm::grayImage(path, 9, 8), expected);
    // In the mirror the dark pixel is first in its row: it is darker than nothing, and its right
    // neighbour is brighter than it, so every value is 0.
    EXPECT_EQ(DHAAlgorithm::grayImage(mirrored, 9, 8), repeated(0));
}

TEST(DHAAlgorithm, TruncatesEachProductOnItsOwnAndComparesStrictly) {
    EXPECT_EQ(DHAAlgorithm::grey(255, 255, 255), 254);
    EXPECT_EQ(DHAAlgorithm::grey(3, 1, 5), 0);  // 0.9 + 0.59 + 0.55 would be 2 if summed first
    EXPECT_EQ(DHAAlgorithm::grey(4, 0, 0), 1);
    EXPECT_EQ(DHAAlgorithm::grey(0, 0, 10), 1);

    struct Case {
        Colour left, right;
        int expected;
    };
    const Case cases[] = {
        {{3, 1, 5, 255}, {0, 0, 0, 255}, 0},     // equal greys after truncation
        {{4, 0, 0, 255}, {0, 0, 0, 255}, 1},     // left brighter
        {{0, 0, 0, 255}, {4, 0, 0, 255}, 0},     // left darker
        {{90, 90, 90, 255}, {90, 90, 90, 255}, 0},
    };
    for (const auto& c : cases) {
        const auto image = paint(2, 1, [&](int x, int) { return x == 0 ? c.left : c.right; });
        EXPECT_EQ(DHAAlgorithm::differenceHash(image), std::vector<int>{c.expected});
    }
}

TEST(DHAAlgorithm, CountsTransparencyAsBlack) {
    testsupport::TempDir dir;
    const auto clear = writeColumns(dir, "clear.png", [](int) { return Colour{0, 0, 0, 0}; });
    // Opaque white columns alternate with fully transparent ones.
    const auto holes = writeColumns(dir, "holes.png", [](int c) { return c % 2 ? Colour{0, 0, 0, 0} : grey(255); });

    EXPECT_EQ(DHAAlgorithm::grayImage(clear, 9, 8), repeated(0));
    const auto hash = DHAAlgorithm::grayImage(holes, 9, 8);
    ASSERT_TRUE(hash);
    for (std::size_t i = 0; i < hash->size(); ++i) EXPECT_EQ((*hash)[i], i % 2 == 0 ? 1 : 0) << i;
}

TEST(DHAAlgorithm, HasNoHashForWhatHoldsNoPicture) {
    testsupport::TempDir dir;
    const std::string paths[] = {dir.write("notes.jpg", "not a picture"), dir.write("empty.png"),
                                 dir / "missing.png", dir.mkdir("folder.jpg")};
    for (const auto& path : paths) EXPECT_FALSE(DHAAlgorithm::grayImage(path, 9, 8)) << path;
}

TEST(DHAAlgorithm, ShapesTheHashByTheRequestedSize) {
    testsupport::TempDir dir;
    const auto path = writeColumns(dir, "darker.png", [](int c) { return grey(static_cast<std::uint8_t>(250 - 25 * c)); });
    EXPECT_EQ(DHAAlgorithm::grayImage(path, 1, 8), std::vector<int>{});
    EXPECT_EQ(DHAAlgorithm::grayImage(path, 3, 2)->size(), 4u);
    EXPECT_FALSE(DHAAlgorithm::grayImage(path, 0, 8));
}

// A date stamp in a corner of a soft picture changes a few cells of the finer look by much; the copy
// must still look like its original, and a different picture must not.
TEST(DHAAlgorithm, AStampedCopyLooksLikeItsOriginal) {
    testsupport::TempDir dir;
    const auto soft = [](int x, int y) { return grey(static_cast<std::uint8_t>(110 + x / 16 + y / 24)); };
    const auto write = [&](const std::string& name, const std::function<Colour(int, int)>& colourAt) {
        const auto path = dir / name;
        EXPECT_TRUE(ImageWriter::write(path, paint(256, 192, colourAt), ImageWriter::Format::png));
        return DHAAlgorithm::look(path)->finer.signature;
    };
    const auto original = write("original.png", soft);
    const auto stamped = write("stamped.png", [&](int x, int y) {
        if (x >= 216 && x < 248 && y >= 172 && y < 184) return grey((x % 8 < 2 && y > 173 && y < 182) ? 40 : 235);
        return soft(x, y);
    });
    const auto other = write("other.png", [&](int x, int y) { return grey(static_cast<std::uint8_t>(140 - x / 16 + y / 24)); });
    EXPECT_GE(DHAAlgorithm::likeness(original, stamped), sweepora::SimilarService::likenessFloor);
    EXPECT_LT(DHAAlgorithm::likeness(original, other), 0.5);
}

// The grey levels of a faint picture differ by about the rounding of their products: copies
// lightened, darkened or of another contrast, not re-encoded, must look like it as much as an
// ordinary picture's copies, and a different faint picture of the same colour must not.
TEST(DHAAlgorithm, AFaintPicturesEditedCopiesLookLikeIt) {
    testsupport::TempDir dir;
    const auto look = [&](const std::string& name, const RGBAImage& image) {
        EXPECT_TRUE(ImageWriter::write(dir / name, image, ImageWriter::Format::png));
        return DHAAlgorithm::look(dir / name)->finer;
    };
    const auto original = look("original.png", faint(256, 192));
    const std::pair<const char*, std::function<double(double)>> edits[] = {
        {"lighter", [](double v) { return v + 0.15 * 255; }},
        {"darker", [](double v) { return v - 0.12 * 255; }},
        {"more contrast", [](double v) { return 128 + (v - 128) * 1.25; }},
        {"less contrast", [](double v) { return 128 + (v - 128) * 0.8; }},
    };
    for (const auto& [name, level] : edits) {
        const auto copy = look(std::string(name) + ".png", faint(256, 192, level));
        EXPECT_GE(DHAAlgorithm::likeness(original.signature, copy.signature), sweepora::SimilarService::likenessFloor)
            << name;
    }
    const auto other = look("other.png", faint(256, 192, {}, true));
    EXPECT_LT(DHAAlgorithm::likeness(original.signature, other.signature),
              sweepora::SimilarService::likenessFloorFor(original.spread, other.spread));
}

// The exact hash of a faint picture keeps its bits when every level is moved alike, which the
// rounded grey levels of the difference hash do not.
TEST(DHAAlgorithm, TheExactHashOfAFaintPictureStaysWhenItIsLightened) {
    const auto original = DHAAlgorithm::exactHash(faint(9, 8));
    for (int shift = 5; shift <= 45; shift += 5)
        EXPECT_EQ(DHAAlgorithm::exactHash(faint(9, 8, [shift](double v) { return v + shift; })), original) << shift;
}

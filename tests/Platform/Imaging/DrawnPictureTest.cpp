#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <tuple>

#include "Platform/Imaging/FileIcon.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/Imaging/ImageReader.h"
#include "tests/Platform/Imaging/PaintedImage.h"
#include "tests/Platform/Imaging/VectorPictures.h"
#include "tests/Support/TempDir.h"

using platform::ImageReader;
using platform::RGBAImage;

namespace {

using imagingtest::Colour;

Colour at(const RGBAImage& image, int x, int y) {
    const auto* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A 40 x 20 picture: red on its left half, blue on its right.
const std::string halves =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"20\" height=\"20\" "
    "fill=\"#ff0000\"/><rect x=\"20\" width=\"20\" height=\"20\" fill=\"#0000ff\"/><text x=\"2\" y=\"18\" "
    "font-size=\"4\">a</text></svg>";

}  // namespace

// A vector picture is drawn in the renderer on every road a picture is read by, compressed or not,
// whatever its name says; a bundle's icon is drawn at the size asked.
TEST(DrawnPicture, ASmallVectorPictureReadsOnEveryRoad) {
    testsupport::TempDir dir;
    dir.write("Halves.app/Contents/Info.plist",
              "<plist><dict><key>CFBundleIconFile</key><string>Icon.svgz</string></dict></plist>");
    dir.write("Halves.app/Contents/Resources/Icon.svgz", imagingtest::gzipped(halves));
    const auto icon = platform::FileIcon::forPath(dir / "Halves.app", 48);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 48);
    EXPECT_EQ(icon->height, 24);
    EXPECT_EQ(at(*icon, 40, 12), (Colour{0, 0, 255, 255}));

    for (const std::string& path :
         {dir.write("halves.svg", halves), dir.write("halves.png", imagingtest::gzipped(halves))}) {
        const auto thumbnail = ImageReader::decodeThumbnail(path, 20, 20);
        ASSERT_TRUE(thumbnail) << path;
        EXPECT_EQ(thumbnail->width, 20);
        EXPECT_EQ(thumbnail->height, 10);
        EXPECT_EQ(at(*thumbnail, 2, 5), (Colour{255, 0, 0, 255}));
        EXPECT_EQ(at(*thumbnail, 17, 5), (Colour{0, 0, 255, 255}));
        EXPECT_EQ(ImageReader::decodeThumbnail(path, 400, 400)->width, 40) << "never enlarged";

        const auto whole = ImageReader::decode(path);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->width, 40);
        EXPECT_EQ(at(*whole, 35, 10), (Colour{0, 0, 255, 255}));
        const auto scaled = ImageReader::decodeScaled(path, 9, 8);
        ASSERT_TRUE(scaled);
        EXPECT_EQ(scaled->width, 9);
        EXPECT_EQ(at(*scaled, 0, 4), (Colour{255, 0, 0, 255}));
    }
}

namespace {

struct Spent {
    std::chrono::duration<double> processor;  // this process's own, its children's apart
    long peakKilobytes;
};

Spent spentSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(seconds(usage.ru_utime) + seconds(usage.ru_stime)), usage.ru_maxrss};
}

}  // namespace

// 600,000 shapes (14 MB), or a tenth of a megabyte that inflates to 47 MB of them, take most of a
// minute and gigabytes to draw at any size: the renderer ends at its limits and no thumbnail comes,
// while this process spends next to nothing.
TEST(DrawnPicture, AHeavyVectorPictureIsDrawnOnlyWithinTheRendererLimits) {
    testsupport::TempDir dir;
    const std::string heavy = dir.write("heavy.svg", imagingtest::svgOfPaths(600000, 1000));
    const std::string packed = dir.write("packed.png", imagingtest::gzipped(imagingtest::svgOfPaths(1000000, 1)));
    ASSERT_LT(std::filesystem::file_size(packed), 1u << 20);
    const auto thumbnail = [](const std::string& path) {
        return ImageReader::decodeThumbnail(path, 128, 128).has_value();
    };
    // A bundle's own icon file is the item's, not the desktop's theme.
    const std::string bundle = dir.mkdir("Packed.app/Contents/Resources");
    dir.write("Packed.app/Contents/Info.plist",
              "<plist><dict><key>CFBundleIconFile</key><string>Icon.svg</string></dict></plist>");
    std::filesystem::copy_file(packed, bundle + "/Icon.svg");
    const std::tuple<const char*, std::string, std::function<bool(const std::string&)>> roads[] = {
        {"thumbnail", heavy, thumbnail},
        {"thumbnail", packed, thumbnail},
        {"scaled", packed, [](const std::string& path) { return ImageReader::decodeScaled(path, 9, 8).has_value(); }},
        {"whole", packed, [](const std::string& path) { return ImageReader::decode(path).has_value(); }},
        {"bundle icon", dir / "Packed.app",
         [&dir](const std::string& path) {
             platform::FileIcon::setThemeFolders(dir / "no themes");  // no folder icon in its place
             const bool drawn = platform::FileIcon::forPath(path, 48).has_value();
             platform::FileIcon::setThemeFolders(std::nullopt);
             return drawn;
         }},
    };
    for (const auto& [road, path, read] : roads) {
        const Spent before = spentSoFar();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(read(path)) << road << " " << path;
        const Spent after = spentSoFar();
        EXPECT_LT(std::chrono::steady_clock::now() - started,
                  platform::FilePreview::rendererDeadline + std::chrono::seconds(30));
        EXPECT_LT((after.processor - before.processor).count(), 2.0) << road << " " << path;
        EXPECT_LT(after.peakKilobytes - before.peakKilobytes, 256 * 1024) << road << " " << path;
    }
}

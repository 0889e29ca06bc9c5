#include "Platform/Imaging/FileIcon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "Platform/Foundation/PlistValue.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/Platform/Imaging/ExitWhileReading.h"
#include "tests/Platform/Imaging/HugePictures.h"
#include "tests/Platform/Imaging/PaintedImage.h"
#include "tests/Support/BinaryPlist.h"
#include "tests/Support/PeakMemory.h"
#include "tests/Support/TempDir.h"

using platform::FileIcon;
using platform::RGBAImage;

namespace {

using imagingtest::Colour;

constexpr Colour red{255, 0, 0, 255};
constexpr Colour blue{0, 0, 255, 255};
constexpr Colour green{0, 255, 0, 255};

Colour centre(const RGBAImage& image) {
    const auto* p = image.pixel(image.width / 2, image.height / 2);
    return {p[0], p[1], p[2], p[3]};
}

std::string pngBytes(const testsupport::TempDir& dir, int side, Colour colour) {
    const std::string path = dir / "scratch.png";
    platform::ImageWriter::write(path, imagingtest::paint(side, side, [&](int, int) { return colour; }),
                                 platform::ImageWriter::Format::png);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// An ICNS file of PNG entries: a 16-pixel blue one and a 128-pixel red one.
std::string icns(const testsupport::TempDir& dir) {
    std::string entries;
    for (const auto& [type, side, colour] : {std::tuple("icp4", 16, blue), std::tuple("ic07", 128, red)}) {
        const std::string png = pngBytes(dir, side, colour);
        entries += type + bigEndian(static_cast<std::uint32_t>(png.size() + 8)) + png;
    }
    return "icns" + bigEndian(static_cast<std::uint32_t>(entries.size() + 8)) + entries;
}

// A bundle at `name` whose Info.plist names `iconFile`, holding `resource` in Resources.
std::string bundle(const testsupport::TempDir& dir, const std::string& name, const std::string& iconFile,
                   const std::string& resource, const std::string& bytes) {
    dir.mkdir(name + "/Contents/Resources");
    platform::PlistValue::Dictionary info{{"CFBundleIconFile", platform::PlistValue(iconFile)}};
    platform::PropertyList::writeFile(dir / (name + "/Contents/Info.plist"), platform::PlistValue(info));
    if (!resource.empty()) dir.write(name + "/Contents/Resources/" + resource, bytes);
    return dir / name;
}

class FileIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A theme of our own: a folder icon at 48 and 256 pixels, a text icon only at 16.
        const std::string theme = "icons/hicolor/";
        dir.write(theme + "48x48/places/folder.png", pngBytes(dir, 48, blue));
        dir.write(theme + "256x256/places/folder.png", pngBytes(dir, 256, green));
        dir.write(theme + "16x16/mimetypes/text-plain.png", pngBytes(dir, 16, red));
        dir.write(theme + "32x32/apps/viewer.png", pngBytes(dir, 32, green));
        FileIcon::setThemeFolders(dir / "icons");
    }
    void TearDown() override { FileIcon::setThemeFolders(std::nullopt); }

    testsupport::TempDir dir;
};

TEST_F(FileIconTest, BundleGivesTheIconItsInfoNames) {
    struct Case {
        const char* iconFile;
        const char* resource;
        int size;
        Colour expected;
    };
    const std::string png = pngBytes(dir, 64, green);
    const std::string icon = icns(dir);
    // An ICNS gives the entry nearest the size asked, never smaller when a larger one exists.
    for (const auto& [iconFile, resource, size, expected] :
         {Case{"Icon.png", "Icon.png", 32, green}, Case{"AppIcon", "AppIcon.icns", 64, red},
          Case{"AppIcon.icns", "AppIcon.icns", 16, blue}}) {
        SCOPED_TRACE(std::string(iconFile) + " at " + std::to_string(size));
        const std::string name = std::string("App") + std::to_string(size) + iconFile + ".app";
        const auto found = FileIcon::forPath(
            bundle(dir, name, iconFile, resource, std::string(resource).ends_with(".png") ? png : icon), size);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->width, size);
        EXPECT_EQ(centre(*found), expected);
    }
}

TEST_F(FileIconTest, FoldersAndFilesGetTheirThemeIcons) {
    const auto folder = FileIcon::forPath(dir.mkdir("plain"), 48);
    ASSERT_TRUE(folder);
    EXPECT_EQ(centre(*folder), blue);
    const auto large = FileIcon::forPath(dir / "plain", 100);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 100);
    EXPECT_EQ(centre(*large), green);
    // A bundle whose icon is missing is still a folder.
    const auto broken = FileIcon::forPath(bundle(dir, "Broken.app", "Gone", "", ""), 48);
    ASSERT_TRUE(broken);
    EXPECT_EQ(centre(*broken), blue);
    // Only a smaller text icon exists: it is taken as it is, never enlarged.
    const auto text = FileIcon::forPath(dir.write("notes.txt", "words"), 48);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->width, 16);
    EXPECT_EQ(centre(*text), red);
}

TEST_F(FileIconTest, DesktopEntriesAndAppImagesUseTheirIconLine) {
    dir.write("viewer.desktop", "[Desktop Entry]\nName=Viewer\nIcon=viewer\n");
    const auto entry = FileIcon::forPath(dir / "viewer.desktop", 32);
    ASSERT_TRUE(entry);
    EXPECT_EQ(centre(*entry), green);
    // The image itself is never opened: its entry beside it names a picture beside it.
    dir.write("Tool.desktop", "[Desktop Action x]\nIcon=viewer\n[Desktop Entry]\nIcon=tool-icon\n");
    dir.write("tool-icon.png", pngBytes(dir, 32, blue));
    const auto image = FileIcon::forPath(dir.write("Tool.AppImage", "not an image"), 32);
    ASSERT_TRUE(image);
    EXPECT_EQ(centre(*image), blue);
}

TEST_F(FileIconTest, NothingToShowGivesNone) {
    EXPECT_FALSE(FileIcon::forPath(dir / "missing", 32));
    // A type the theme has no icon for.
    EXPECT_FALSE(FileIcon::forPath(dir.write("data.bin", std::string("\0\1\2\3", 4)), 32));
}

// Refusals: an icon file too big to be one, and a bundle naming a file outside its Resources.
TEST_F(FileIconTest, RefusesOversizedAndEscapingIconFiles) {
    std::string huge = pngBytes(dir, 64, green);
    huge.resize(FileIcon::maxIconFileBytes + 1, '\0');
    const auto oversized = FileIcon::forPath(bundle(dir, "Huge.app", "Icon.png", "Icon.png", huge), 48);
    ASSERT_TRUE(oversized);
    EXPECT_EQ(centre(*oversized), blue);  // the folder icon, not the file

    dir.write("outside.png", pngBytes(dir, 64, green));
    const auto escaping = FileIcon::forPath(bundle(dir, "Sly.app", "../../../outside.png", "", ""), 48);
    ASSERT_TRUE(escaping);
    EXPECT_EQ(centre(*escaping), blue);

    // An Info.plist whose key holds U+0000 would end the process once read.
    dir.write("Nul.app/Contents/Info.plist", testsupport::plistWithNulKey());
    const auto nulKey = FileIcon::forPath(dir / "Nul.app", 48);
    ASSERT_TRUE(nulKey);
    EXPECT_EQ(centre(*nulKey), blue);
}

TEST_F(FileIconTest, ChangedFileIsLookedAtAgain) {
    const std::string app = bundle(dir, "Change.app", "Icon.png", "Icon.png", pngBytes(dir, 32, green));
    ASSERT_EQ(centre(*FileIcon::forPath(app, 32)), green);
    dir.write("Change.app/Contents/Resources/Icon.png", pngBytes(dir, 32, red));
    EXPECT_EQ(centre(*FileIcon::forPath(app, 32)), green);  // kept: the bundle's date is unchanged
    std::filesystem::last_write_time(app, std::filesystem::last_write_time(app) + std::chrono::seconds(5));
    EXPECT_EQ(centre(*FileIcon::forPath(app, 32)), red);
}

}  // namespace

// Icons are read on worker threads: a process that exits while they read ends cleanly, its exit
// waiting for the reads in progress rather than tearing the image readers down under them.
TEST_F(FileIconTest, ExitingWhileIconsAreReadEndsCleanly) {
    const std::string folder = dir.mkdir("plain");
    imagingtest::expectCleanExitWhileReading([folder] {
        FileIcon::clearCache();
        return FileIcon::forPath(folder, 48).has_value();
    });
}

// An item's own icon file of a few hundred kilobytes whose text chunks inflate to gigabytes is
// decoded as any picture, in a decoder: it costs this process none of it, and the item shows the
// folder's icon.
TEST_F(FileIconTest, AnIconFileWhoseDecoderKeepsTooMuchShowsNone) {
    if (!imagingtest::decodersBounded) GTEST_SKIP() << "decoders are unbounded under the address sanitizer";
    const std::string app =
        bundle(dir, "Bomb.app", "Icon.png", "Icon.png", imagingtest::pngWithTextBombs(100, 7'900'000, false));
    std::optional<RGBAImage> icon;
    const auto peak = testsupport::peakBytesOf([&] { icon = FileIcon::forPath(app, 48); });
    ASSERT_TRUE(peak);
    EXPECT_LT(*peak, 64LL << 20);
    ASSERT_TRUE(icon);
    EXPECT_EQ(centre(*icon), blue);
}

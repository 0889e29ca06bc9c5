#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "App/Service/Finders/SimilarService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/Imaging/ImageReader.h"
#include "Platform/Imaging/ImageWriter.h"
#include "tests/App/Service/Finders/FaintPicture.h"
#include "tests/App/Service/Finders/FinderTestSupport.h"
#include "tests/Platform/Imaging/HugePictures.h"
#include "tests/Support/PeakMemory.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

using sweepora::CategoryInfo;
using sweepora::FeatureInfo;
using sweepora::Service;
using sweepora::SimilarService;
namespace fs = std::filesystem;

namespace {

constexpr int64_t scanID = 5005;

// Vertical stripes whose brightness steps by `pattern`'s digits: the hash follows the pattern.
void picture(const std::string& path, const std::string& pattern, int cell = 10) {
    fs::create_directories(fs::path(path).parent_path());
    platform::RGBAImage image(9 * cell, 8 * cell);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto digit = pattern[static_cast<std::size_t>((x / cell + y / cell) % static_cast<int>(pattern.size()))];
            const auto level = static_cast<std::uint8_t>((digit - '0') * 25);
            std::uint8_t* p = image.pixel(x, y);
            p[0] = p[1] = p[2] = level;
            p[3] = 255;
        }
    ASSERT_TRUE(platform::ImageWriter::write(path, image, platform::ImageWriter::Format::png));
}

using Seen = findertest::Recorder<FeatureInfo>;

std::shared_ptr<Seen> scan(const std::string& version) {
    auto seen = findertest::recorder<FeatureInfo>();
    FeatureInfo feature;
    feature.finder = scanID;
    SimilarService::scanSimilar(
        feature, version,
        findertest::recordProgress(seen), findertest::recordShares(seen), findertest::recordSingles(seen),
        [seen](FeatureInfo result, int64_t total) {
            ++seen->doneCalls;
            seen->stateAtDone = Service::ScanStatus::value(scanID);
            seen->result = std::move(result);
            seen->total = total;
        },
        platform::DispatchQueue::concurrent("scanDispatch"));
    findertest::waitForDone(seen);
    return seen;
}

TEST(SimilarScan, NamesArePicturesByCaseSensitiveFragments) {
    const std::pair<const char*, bool> pictures[] = {
        {"/p/a.JPG", true},  {"/p/b.jpeg", true},  {"/p/c.PNG", true},     {"/p/h.jpg.bak", true},
        {"/p/i.JPEG2", true}, {"/p/d.Jpg", false}, {"/p/e.gif", false},    {"/p/f.heic", false},
        {"/p.jpg/readme", false},
    };
    for (const auto& [path, expected] : pictures) EXPECT_EQ(SimilarService::checkIsPicture(path), expected) << path;
    EXPECT_FALSE(SimilarService::checkIsPicture(std::nullopt));
    EXPECT_FALSE(SimilarService::checkIsBackPicture("/p/j_thumb_1.jpg"));
    EXPECT_FALSE(SimilarService::checkIsBackPicture("/p/k_mini_.png"));
    EXPECT_TRUE(SimilarService::checkIsBackPicture("/p/l_thumb.jpg"));
    EXPECT_TRUE(SimilarService::checkIsBackPicture(std::nullopt));
}

TEST(SimilarScan, GroupsLookalikesAndHashesEachFileOnce) {
    testsupport::TempDir dir;
    const std::string root = dir / "Pictures";
    picture(root + "/trip/a.png", "0246813579");
    picture(root + "/trip/b.PNG", "0246813579", 20);  // the same scene, twice the size
    picture(root + "/c.png", "9753186420");           // another scene
    fs::create_hard_link(root + "/trip/a.png", root + "/trip/z-again.png");
    fs::create_symlink(root + "/trip/a.png", root + "/trip/link.png");
    findertest::writeFile(root + "/broken.jpg", 5000);             // holds no picture
    fs::create_directories(root + "/folder.jpg");
    picture(root + "/folder.jpg/d.png", "0246813579");  // a picture inside a picture-named folder
    picture(root + "/.hidden/e.png", "0246813579");
    picture(root + "/trip/f_thumb_.png", "0246813579");
    SimilarService::setPath(root);

    const auto seen = scan("pro");
    EXPECT_EQ(seen->doneCalls, 1);
    EXPECT_EQ(seen->stateAtDone, static_cast<int>(Service::ScanState::end));
    const auto& groups = seen->result.categoryInfo;
    ASSERT_EQ(groups.size(), 1u);
    std::vector<std::string> members;
    for (const auto& member : groups[0].details) members.push_back(member->url.path().substr(root.size()));
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{"/folder.jpg/d.png", "/trip/a.png", "/trip/b.PNG"}));
    EXPECT_EQ(groups[0].size, seen->total);
    // Four top-level items (broken.jpg, c.png, folder.jpg, trip): 0, then a quarter each.
    EXPECT_EQ(seen->shares, (std::vector<float>{0, 0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(seen->singles.size(), 4u);
}

TEST(SimilarScan, EveryVersionEndsWithOneDone) {
    testsupport::TempDir dir;
    const testsupport::RedirectedPlaces places(dir.path());
    SimilarService::setPath(dir / "missing");
    for (const char* version : {"pro", "Pro", ""}) {
        const auto seen = scan(version);
        EXPECT_EQ(seen->doneCalls, 1) << version;
        EXPECT_EQ(seen->stateAtDone, static_cast<int>(Service::ScanState::end)) << version;
        EXPECT_TRUE(seen->result.categoryInfo.empty()) << version;
        EXPECT_EQ(seen->total, 0) << version;
    }
}

}  // namespace

namespace {

// A smooth scene of two soft spots over a gradient, with waves over it when `waves` is set: a
// different picture of the same colours and layout, which the 64-value hash cannot tell apart.
void scene(const std::string& path, int width, int height, double waves, double brightness = 1) {
    fs::create_directories(fs::path(path).parent_path());
    platform::RGBAImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const double spot = std::exp(-(std::pow(u - 0.3, 2) + std::pow(v - 0.4, 2)) / 0.02) -
                                0.7 * std::exp(-(std::pow(u - 0.7, 2) + std::pow(v - 0.6, 2)) / 0.03);
            double level =
                100 + 60 * u + 90 * spot + (waves > 0 ? 45 * std::sin(2 * 3.14159265 * waves * (u + 0.3 * v)) : 0);
            level = std::clamp(level * brightness, 0.0, 255.0);
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(level);
            p[1] = static_cast<std::uint8_t>(level * 0.9);
            p[2] = static_cast<std::uint8_t>(255 - level / 2);
            p[3] = 255;
        }
    ASSERT_TRUE(platform::ImageWriter::write(path, image, platform::ImageWriter::Format::png));
}

}  // namespace

// Copies of one scene are grouped; a different picture of the same colours and layout, which the
// hashes alone would put with them, is not.
TEST(SimilarScan, TheFinerLookKeepsLookalikeLayoutsApart) {
    testsupport::TempDir dir;
    const std::string root = dir / "Pictures";
    scene(root + "/beach.png", 256, 192, 0);
    scene(root + "/beach small.png", 128, 96, 0);
    scene(root + "/beach bright.png", 256, 192, 0, 1.1);
    scene(root + "/pattern.png", 256, 192, 8);
    SimilarService::setPath(root);
    const auto hashes = SimilarService::hashPictures({root + "/beach.png", root + "/pattern.png"});
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_LE(
        sweepora::BKTreeService::calculateHamming(hashes.at(root + "/beach.png"), hashes.at(root + "/pattern.png")),
        SimilarService::defaultThreshold);

    const auto seen = scan("pro");
    const auto& groups = seen->result.categoryInfo;
    ASSERT_EQ(groups.size(), 1u);
    std::vector<std::string> members;
    for (const auto& member : groups[0].details) members.push_back(member->url.path().substr(root.size()));
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{"/beach bright.png", "/beach small.png", "/beach.png"}));
}

namespace {

// A detailed picture: soft spots under ripples and a fine grain, as a photograph holds more than its
// layout.
platform::RGBAImage photo(int width, int height) {
    platform::RGBAImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const double level = 120 + 70 * std::exp(-(std::pow(u - 0.35, 2) + std::pow(v - 0.4, 2)) / 0.03) -
                                 60 * std::exp(-(std::pow(u - 0.75, 2) + std::pow(v - 0.7, 2)) / 0.02) +
                                 40 * std::sin(2 * 3.14159265 * (11 * u + 7 * v)) * std::sin(2 * 3.14159265 * 8.8 * v) +
                                 30 * std::sin(0.9 * x + 0.3 * y);
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(std::clamp(level, 0.0, 255.0));
            p[1] = static_cast<std::uint8_t>(std::clamp(level * 0.8 + 30, 0.0, 255.0));
            p[2] = static_cast<std::uint8_t>(std::clamp(220 - level / 2, 0.0, 255.0));
            p[3] = 255;
        }
    return image;
}

}  // namespace

// A JPEG copy at 30 % of the size is grouped with its PNG original: the copy is read the way the
// original is, not through the JPEG decoder's own coarse scaling.
TEST(SimilarScan, FindsAResizedJPEGCopy) {
    testsupport::TempDir dir;
    const std::string root = dir / "Pictures";
    fs::create_directories(root);
    ASSERT_TRUE(platform::ImageWriter::write(root + "/original.png", photo(640, 480), platform::ImageWriter::Format::png));
    const auto copy = platform::ImageReader::decodeScaled(root + "/original.png", 192, 144);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(platform::ImageWriter::write(root + "/copy.jpg", *copy, platform::ImageWriter::Format::jpeg, 85));
    SimilarService::setPath(root);

    const auto seen = scan("pro");
    ASSERT_EQ(seen->result.categoryInfo.size(), 1u);
    EXPECT_EQ(seen->result.categoryInfo[0].details.size(), 2u);
}

namespace {

struct Painting {
    const char* name;
    std::array<double, 3> colour;
    bool ramp;  // darkening from left to right, else a flat fill
};

// The painting at width x height, `brightness` times as light, with a date stamp in its lower right
// corner when `stamped`.
platform::RGBAImage painted(const Painting& painting, int width, int height, double brightness = 1, bool stamped = false) {
    platform::RGBAImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double shade = (painting.ramp ? 1 - 0.75 * x / width : 1) * brightness;
            const bool inStamp = stamped && x >= width * 27 / 32 && x < width * 31 / 32 && y >= height * 27 / 32 &&
                                 y < height * 29 / 32;
            std::uint8_t* p = image.pixel(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = inStamp ? (x % 4 < 2 ? 40 : 235)
                               : static_cast<std::uint8_t>(std::clamp(painting.colour[c] * shade, 0.0, 255.0));
            p[3] = 255;
        }
    return image;
}

// Every level of `image` mapped through `level`, clipped, as a picture editor's sliders do.
template <class Level>
platform::RGBAImage edited(platform::RGBAImage image, Level level) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& value = image.pixel(x, y)[c];
                value = static_cast<std::uint8_t>(std::clamp(std::lround(level(value)), 0L, 255L));
            }
    return image;
}

// Writes `pictures` (name, image) as PNG, or as JPEG at quality 40 when named .jpg, into a picture
// folder and expects a scan to find them as one group.
void expectOneGroupOf(const std::vector<std::pair<std::string, platform::RGBAImage>>& pictures) {
    testsupport::TempDir dir;
    const std::string root = dir / "Pictures";
    fs::create_directories(root);
    std::set<std::string> expected;
    for (const auto& [name, image] : pictures) {
        const auto format =
            name.ends_with(".jpg") ? platform::ImageWriter::Format::jpeg : platform::ImageWriter::Format::png;
        ASSERT_TRUE(platform::ImageWriter::write(root + "/" + name, image, format, 40));
        expected.insert(name);
    }
    SimilarService::setPath(root);

    const auto seen = scan("pro");
    ASSERT_EQ(seen->result.categoryInfo.size(), 1u);
    std::set<std::string> members;
    for (const auto& member : seen->result.categoryInfo[0].details) members.insert(member->url.lastPathComponent());
    EXPECT_EQ(members, expected);
}

// The groups a scan of `root` finds, by file name.
std::set<std::set<std::string>> groupsFoundIn(const std::string& root) {
    SimilarService::setPath(root);
    const auto seen = scan("pro");
    std::set<std::set<std::string>> groups;
    for (const auto& category : seen->result.categoryInfo) {
        std::set<std::string> members;
        for (const auto& member : category.details) members.insert(member->url.lastPathComponent());
        groups.insert(members);
    }
    return groups;
}

}  // namespace

// Ramps and flat fills of different colours have the same hashes and the same grey looks; each is
// grouped with its own copies only.
TEST(SimilarScan, PicturesOfDifferentColoursAreKeptApart) {
    const Painting paintings[] = {
        {"blue ramp", {40, 70, 220}, true},   {"dark green ramp", {20, 100, 40}, true},
        {"red", {200, 40, 40}, false},        {"orange", {200, 120, 40}, false},
        {"black", {25, 25, 25}, false},       {"white", {235, 235, 235}, false},
    };
    testsupport::TempDir dir;
    const std::string root = dir / "Pictures";
    fs::create_directories(root);
    std::set<std::set<std::string>> expected;
    using Format = platform::ImageWriter::Format;
    for (const auto& painting : paintings) {
        const std::string stem = painting.name;
        const std::pair<std::string, platform::RGBAImage> copies[] = {
            {stem + ".png", painted(painting, 192, 144)},
            {stem + " stamped.png", painted(painting, 192, 144, 1, true)},
            {stem + " resized.png", painted(painting, 96, 72)},
            {stem + " re-encoded.jpg", painted(painting, 192, 144)},
            {stem + " brighter.png", painted(painting, 192, 144, 1.12)},
        };
        std::set<std::string> group;
        for (const auto& [name, image] : copies) {
            const bool jpeg = name.ends_with(".jpg");
            ASSERT_TRUE(platform::ImageWriter::write(root + "/" + name, image, jpeg ? Format::jpeg : Format::png, 40));
            group.insert(name);
        }
        expected.insert(group);
    }
    EXPECT_EQ(groupsFoundIn(root), expected);
}

// A folder of drawings named .png, twice as many as the renderer pool: the renderers (here ones that
// note how many draw beside them, waiting a while for the pool to fill, spend some processor time and
// draw nothing) run side by side, never more than the pool at once, and once the share's processor
// budget is spent none of the rest starts, each counted as passed over.
TEST(SimilarScan, DrawnPicturesAreDrawnSideBySideInThePoolAndPassedOverPastTheBudget) {
    testsupport::TempDir dir;
    const int pool = platform::FilePreview::rendererPool();
    const std::string running = dir.mkdir("running");
    const std::string renderer = testsupport::writeScript(
        dir / "bin/PagePreview",
        "echo >> '" + dir / "starts" + "'\ntouch '" + running + "/'$$\nmost=0\ni=0\nwhile [ $i -lt 100 ]; do\n" +
            "  now=$(ls '" + running + "' | wc -l)\n  [ $now -gt $most ] && most=$now\n" +
            "  [ $now -ge " + std::to_string(pool) + " ] && break\n  i=$((i + 1))\n  sleep 0.05\ndone\n" +
            "echo $most >> '" + dir / "seen" + "'\nj=0\nwhile [ $j -lt 20000 ]; do j=$((j + 1)); done\n" +
            "sleep 0.3\nrm '" + running + "/'$$\nexit 1\n");
    platform::ProgramPaths::replace(platform::FilePreview::rendererName, renderer);
    std::vector<std::string> drawings;
    for (int i = 0; i < 2 * pool; ++i)
        drawings.push_back(dir.write("Pictures/drawing " + std::to_string(i) + ".png",
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>"));
    const auto lines = [&](const std::string& name) {
        const std::string text = platform::FileManager::contentsOfFile(dir / name).value_or("");
        return std::count(text.begin(), text.end(), '\n');
    };

    platform::FilePreview::RendererShare roomy(std::chrono::hours(1));
    EXPECT_TRUE(SimilarService::hashPictures(drawings, nullptr, &roomy).empty());
    EXPECT_EQ(roomy.started(), 2 * pool);
    EXPECT_EQ(roomy.passedOver(), 0);
    EXPECT_EQ(lines("starts"), 2 * pool);
    std::istringstream seen(platform::FileManager::contentsOfFile(dir / "seen").value_or(""));
    int most = 0;
    for (int count = 0; seen >> count;) most = std::max(most, count);
    EXPECT_EQ(most, pool) << "the renderers drawn side by side at most";

    SimilarService::FinerLooks looks;
    platform::FilePreview::RendererShare tight(std::chrono::milliseconds(1));
    EXPECT_TRUE(SimilarService::hashPictures(drawings, &looks, &tight).empty());
    EXPECT_GE(tight.started(), 1);
    EXPECT_LE(tight.started(), pool) << "the first drawings spend the budget";
    EXPECT_EQ(tight.started() + tight.passedOver(), 2 * pool);
    EXPECT_EQ(lines("starts"), 2 * pool + tight.started());
    platform::ProgramPaths::restore(platform::FilePreview::rendererName);
}

// A copy lightened, darkened or of more contrast, as a picture editor's sliders make it, levels
// clipped, is its original's copy.
TEST(SimilarScan, CopiesLightenedDarkenedOrOfAnotherContrastJoinTheirOriginal) {
    const Painting blueRamp{"blue ramp", {40, 70, 220}, true};
    expectOneGroupOf({
        {"1 original.png", painted(blueRamp, 192, 144)},
        {"2 lighter.png", edited(painted(blueRamp, 192, 144), [](double v) { return v + 0.18 * 255; })},
        {"3 darker.png", edited(painted(blueRamp, 192, 144), [](double v) { return v - 0.15 * 255; })},
        {"4 more contrast.png", edited(painted(blueRamp, 192, 144), [](double v) { return 128 + (v - 128) * 1.3; })},
    });
}

// Copies edited opposite ways, too far apart to confirm each other, join through their original
// even when one of them is the group's first name.
TEST(SimilarScan, CopiesEditedOppositeWaysMeetThroughTheirOriginal) {
    const Painting greenRamp{"green ramp", {60, 200, 90}, true};
    expectOneGroupOf({
        {"1 lighter.png", edited(painted(greenRamp, 192, 144), [](double v) { return v + 0.2 * 255; })},
        {"2 original.png", painted(greenRamp, 192, 144)},
        {"3 resized.png", painted(greenRamp, 96, 72)},
        {"4 darker.png", edited(painted(greenRamp, 192, 144), [](double v) { return v - 0.2 * 255; })},
    });
}

// A faint picture's hash is mostly its copies' noise and its JPEG copies' finer looks are noisy
// beside its spread: its copies, re-encoded, smaller or edited, are still found and grouped with it.
TEST(SimilarScan, AFaintPicturesCopiesJoinIt) {
    const auto lighter = [](double v) { return v + 0.15 * 255; };
    const auto darker = [](double v) { return v - 0.15 * 255; };
    expectOneGroupOf({
        {"1 original.png", findertest::faint(256, 192)},
        {"2 re-encoded.jpg", findertest::faint(256, 192)},
        {"3 small.jpg", findertest::faint(96, 72)},
        {"4 lighter.png", findertest::faint(256, 192, lighter)},
        {"5 darker.png", findertest::faint(256, 192, darker)},
        {"6 less contrast.png", findertest::faint(256, 192, [](double v) { return 128 + (v - 128) * 0.75; })},
    });
}

// Grey lightened by a fifth is white darkened by a fifth, give or take a few levels: each such copy
// goes to the fill it is nearest, though the grey fill, named first, asks first.
TEST(SimilarScan, ACopyWithinAnEditOfTwoFillsJoinsTheNearer) {
    const Painting fills[] = {{"1 grey", {128, 128, 128}, false}, {"2 white", {235, 235, 235}, false}};
    testsupport::TempDir dir;
    const std::string root = dir / "Pictures";
    fs::create_directories(root);
    std::set<std::set<std::string>> expected;
    for (const auto& fill : fills) {
        const std::string stem = fill.name;
        const bool grey = stem == "1 grey";
        const std::pair<std::string, platform::RGBAImage> copies[] = {
            {stem + ".png", painted(fill, 192, 144)},
            {stem + "_resized.png", painted(fill, 96, 72)},
            {stem + "_stamped.png", painted(fill, 192, 144, 1, true)},
            {stem + (grey ? "_lighter.png" : "_darker.png"),
             edited(painted(fill, 192, 144), [grey](double v) { return v + (grey ? 0.2 : -0.2) * 255; })},
        };
        std::set<std::string> group;
        for (const auto& [name, image] : copies) {
            ASSERT_TRUE(platform::ImageWriter::write(root + "/" + name, image, platform::ImageWriter::Format::png));
            group.insert(name);
        }
        expected.insert(group);
    }
    EXPECT_EQ(groupsFoundIn(root), expected);
}

// Pictures whose decoders keep far more than their headers tell (text chunks inflating to
// gigabytes, a lossless WebP of 65,536 code groups) cost the scan's process none of it: each cannot
// be shown and is left out, and the scan hashes the rest.
TEST(SimilarScan, PicturesWhoseDecodersKeepTooMuchAreLeftOutWithinTheBound) {
    if (!imagingtest::decodersBounded) GTEST_SKIP() << "decoders are unbounded under the address sanitizer";
    testsupport::TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i)
        paths.push_back(dir.write("Pictures/text " + std::to_string(i) + ".png",
                                  imagingtest::pngWithTextBombs(100, 7'900'000, i % 2 == 1)));
    for (int i = 0; i < 2; ++i)
        paths.push_back(dir.write("Pictures/groups " + std::to_string(i) + ".webp", imagingtest::manyCodeGroupsWebp()));
    const std::string plain = dir / "Pictures/plain.png";
    ASSERT_TRUE(platform::ImageWriter::write(plain, photo(96, 72), platform::ImageWriter::Format::png));
    paths.push_back(plain);

    for (const bool finer : {false, true}) {
        SimilarService::FinerLooks looks;
        SimilarService::Hashes hashes;
        const auto peak =
            testsupport::peakBytesOf([&] { hashes = SimilarService::hashPictures(paths, finer ? &looks : nullptr); });
        ASSERT_TRUE(peak) << finer;
        EXPECT_LT(*peak, platform::ImageReader::decodingBound / 4) << finer;
        std::set<std::string> hashed;
        for (const auto& [path, hash] : hashes) hashed.insert(path);
        EXPECT_EQ(hashed, std::set<std::string>{plain}) << finer;
    }
}

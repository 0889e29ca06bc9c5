#include "Platform/Imaging/ImageReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "Platform/Imaging/ImageWriter.h"
#include "Platform/System/Processors.h"
#include "tests/Platform/Imaging/ExitWhileReading.h"
#include "tests/Platform/Imaging/HugePictures.h"
#include "tests/Platform/Imaging/PaintedImage.h"
#include "tests/Support/BundleRenderer.h"
#include "tests/Support/PeakMemory.h"
#include "tests/Support/TempDir.h"

using platform::ImageReader;
using platform::processorTimeOf;
using platform::ImageWriter;
using platform::RGBAImage;

namespace {

using imagingtest::Colour;
using imagingtest::paint;


Colour at(const RGBAImage& image, int x, int y) {
    const auto* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The whole of a file; what was read of it when it goes (a process's entry in /proc, say).
std::string readAll(const std::string& path) {
    std::string bytes;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(got));
    ::close(file);
    return bytes;
}

// An EXIF block holding only the orientation tag, inserted right after the JPEG's start marker.
std::string withOrientation(const std::string& jpeg, std::uint8_t orientation) {
    const std::string tiff = std::string("II*\0\x08\0\0\0", 8) + std::string("\x01\0", 2) +  // one entry
                             std::string("\x12\x01\x03\0\x01\0\0\0", 8) + char(orientation) +
                             std::string("\0\0\0", 3) + std::string("\0\0\0\0", 4);       // no next IFD
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = payload.size() + 2;
    const std::string segment = std::string("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

}  // namespace

TEST(ImageReader, ScalesPngToExactSizeKeepingColoursAndPremultipliedAlpha) {
    testsupport::TempDir dir;
    const auto path = dir / "quad.png";
    // Four 8x8 blocks: red, green / blue, half-transparent red (premultiplied).
    const auto image = paint(16, 16, [](int x, int y) -> Colour {
        if (y < 8) return x < 8 ? Colour{255, 0, 0, 255} : Colour{0, 255, 0, 255};
        return x < 8 ? Colour{0, 0, 255, 255} : Colour{128, 0, 0, 128};
    });
    ASSERT_TRUE(ImageWriter::write(path, image, ImageWriter::Format::png));

    const auto scaled = ImageReader::decodeScaled(path, 2, 2);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width, 2);
    EXPECT_EQ(scaled->height, 2);
    ASSERT_EQ(scaled->pixels.size(), 16u);
    EXPECT_EQ(at(*scaled, 0, 0), (Colour{255, 0, 0, 255}));
    EXPECT_EQ(at(*scaled, 1, 0), (Colour{0, 255, 0, 255}));
    EXPECT_EQ(at(*scaled, 0, 1), (Colour{0, 0, 255, 255}));
    const Colour faded = at(*scaled, 1, 1);
    EXPECT_NEAR(faded[0], 128, 1);
    EXPECT_EQ(faded[1], 0);
    EXPECT_NEAR(faded[3], 128, 1);
}

TEST(ImageReader, IgnoresAspectRatioAndSmoothsWhenShrinking) {
    testsupport::TempDir dir;
    const auto path = dir / "stripes.png";
    // Alternating black and white columns average to mid grey; the tall shape becomes 9 x 8.
    const auto image = paint(90, 400, [](int x, int) -> Colour {
        const std::uint8_t v = x % 2 ? 255 : 0;
        return {v, v, v, 255};
    });
    ASSERT_TRUE(ImageWriter::write(path, image, ImageWriter::Format::png));

    const auto scaled = ImageReader::decodeScaled(path, 9, 8);
    ASSERT_TRUE(scaled);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_NEAR(at(*scaled, x, y)[0], 128, 8) << x << "," << y;
}

TEST(ImageReader, AppliesExifOrientationOfJpeg) {
    testsupport::TempDir dir;
    // Stored: left half white, right half black. Orientation 6 turns it a quarter clockwise, so
    // the shown picture is white on top and black below.
    const auto stored = paint(32, 16, [](int x, int) -> Colour {
        const std::uint8_t v = x < 16 ? 255 : 0;
        return {v, v, v, 255};
    });
    const auto plain = dir / "plain.jpg";
    ASSERT_TRUE(ImageWriter::write(plain, stored, ImageWriter::Format::jpeg, 100));
    const auto rotated = dir.write("rotated.jpg", withOrientation(readAll(plain), 6));

    const auto asStored = ImageReader::decodeScaled(plain, 2, 2);
    const auto asShown = ImageReader::decodeScaled(rotated, 2, 2);
    ASSERT_TRUE(asStored && asShown);
    EXPECT_GT(at(*asStored, 0, 1)[0], 200);
    EXPECT_LT(at(*asStored, 1, 0)[0], 60);
    EXPECT_GT(at(*asShown, 1, 0)[0], 200);
    EXPECT_LT(at(*asShown, 0, 1)[0], 60);

    // The requested size holds whatever the orientation.
    const auto wide = ImageReader::decodeScaled(rotated, 9, 8);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 9);
    EXPECT_EQ(wide->height, 8);
}

TEST(ImageReader, DecodesPathsThatAreNotValidUtf8) {
    testsupport::TempDir dir;
    const auto path = dir / "caf\xE9.png";
    ASSERT_TRUE(ImageWriter::write(path, paint(4, 4, [](int, int) { return Colour{9, 9, 9, 255}; }),
                                   ImageWriter::Format::png));
    const auto scaled = ImageReader::decodeScaled(path, 1, 1);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(at(*scaled, 0, 0), (Colour{9, 9, 9, 255}));
}

TEST(ImageReader, GivesNothingForWhatIsNotADecodablePicture) {
    testsupport::TempDir dir;
    const auto picture = dir / "ok.png";
    ASSERT_TRUE(ImageWriter::write(picture, paint(4, 4, [](int, int) { return Colour{1, 2, 3, 255}; }),
                                   ImageWriter::Format::png));
    const auto fifo = dir / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string png = readAll(picture);

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"text", dir.write("notes.png", "just some words")},
        {"empty", dir.write("empty.jpg")},
        {"truncated", dir.write("cut.png", png.substr(0, png.size() / 2))},
        {"missing", dir / "nothing-here.png"},
        {"folder", dir.mkdir("album.jpg")},
        {"fifo", fifo},
    };
    for (const auto& [what, path] : cases) EXPECT_FALSE(ImageReader::decodeScaled(path, 9, 8)) << what;

    EXPECT_FALSE(ImageReader::decodeScaled(picture, 0, 8));
    EXPECT_FALSE(ImageReader::decodeScaled(picture, 9, -1));
    EXPECT_TRUE(ImageReader::decodeScaled(picture, 1, 8));
}

namespace {

// A PNG that announces `width` x `height` in its header and holds no picture data.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc(ihdr)) + be32(0) + "IEND" + be32(crc("IEND"));
}

}  // namespace

// A thumbnail keeps the picture's proportions inside the box, is never larger than the picture, and
// a picture too big to decode safely gives none, without being decoded.
TEST(ImageReader, ThumbnailsFitTheirBoxAndRefuseHugePictures) {
    testsupport::TempDir dir;
    const auto wide = dir / "wide.png";
    ASSERT_TRUE(ImageWriter::write(wide,
                                   paint(400, 100,
                                         [](int, int) {
                                             return Colour{200, 10, 10, 255};
                                         }),
                                   ImageWriter::Format::png));
    const auto thumbnail = ImageReader::decodeThumbnail(wide, 120, 120);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width, 120);
    EXPECT_EQ(thumbnail->height, 30);
    EXPECT_EQ(at(*thumbnail, 60, 15), (Colour{200, 10, 10, 255}));
    const auto small = ImageReader::decodeThumbnail(wide, 1000, 1000);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 400);

    const auto huge = dir.write("huge.png", pngHeaderOnly(60000, 60000));
    EXPECT_FALSE(ImageReader::decodeThumbnail(huge, 120, 120));
    EXPECT_FALSE(ImageReader::decodeThumbnail(dir.write("words.jpg", "not a picture"), 120, 120));
    EXPECT_FALSE(ImageReader::decodeThumbnail(wide, 0, 120));
}

// The address space a decode may add while its peak is measured: the toolkit scales on a pool of
// threads, each reserving its stack and its allocator's arena, and fails to start them, waiting for
// good, when the address space is capped tight.
constexpr long long roomForThreads = 4LL << 30;

// Files of a few bytes that declare 8000 x 8000 pixels: each road decodes one at the size asked where
// its format reads scaled (PNG rows of 8-bit colour) and refuses, before decoding, one whose decode
// would pass the process's bound (a lossless WebP, grey, palette, interlaced or 16-bit PNG decode
// whole); either way no road holds that much.
TEST(ImageReader, ATinyFileDeclaringAHugePictureDecodesScaledOrNotAtAllWithinTheBound) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"lossless.webp", imagingtest::solidLosslessWebp(8000, 8000), false},
        {"grey.png", imagingtest::solidPng(8000, 8000, 0, 8, false), false},
        {"palette.png", imagingtest::solidPng(8000, 8000, 3, 8, false), false},
        {"interlaced.png", imagingtest::solidPng(8000, 8000, 6, 8, true), false},
        {"deep.png", imagingtest::solidPng(8000, 8000, 6, 16, false), false},
        {"rows.png", imagingtest::solidPng(8000, 8000, 2, 8, false), true},
        {"smaller grey.png", imagingtest::solidPng(4000, 4000, 0, 8, false), true},
    };
    const std::tuple<const char*, std::function<bool(const std::string&)>> roads[] = {
        {"thumbnail", [](const std::string& path) { return ImageReader::decodeThumbnail(path, 256, 256).has_value(); }},
        {"scaled", [](const std::string& path) { return ImageReader::decodeScaled(path, 9, 8).has_value(); }},
    };
    for (const auto& [name, bytes, decodes] : cases) {
        ASSERT_LT(bytes.size(), 600u * 1024) << name;
        const std::string path = dir.write(name, bytes);
        for (const auto& [road, read] : roads) {
            bool decoded = false;
            const auto peak = testsupport::peakBytesOf([&] { decoded = read(path); }, roomForThreads);
            ASSERT_TRUE(peak) << road << " " << name;
            EXPECT_LT(*peak, ImageReader::decodingBound) << road << " " << name;
            EXPECT_EQ(decoded, decodes) << road << " " << name;
        }
    }
    EXPECT_EQ(ImageReader::decodeThumbnail(dir.write("small.webp", imagingtest::solidLosslessWebp(40, 30)), 20, 20)->width,
              20);
}

// The screens' thumbnail queues, the preview and the hashes decode at once: pictures that each fit
// the bound but not beside each other decode side by side in decoders of their own, all of them
// come, and this process holds none of their decoding.
TEST(ImageReader, DecodesAtOnceStayUnderOneBoundTogether) {
    testsupport::TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(dir.write("grey " + std::to_string(i) + ".png", imagingtest::solidPng(5000, 5000, 0, 8, false)));
    std::vector<int> widths(paths.size());
    const auto peak = testsupport::peakBytesOf([&] {
        std::vector<std::thread> queues;
        for (std::size_t i = 0; i < paths.size(); ++i)
            queues.emplace_back([&, i] {
                if (const auto thumbnail = ImageReader::decodeThumbnail(paths[i], 128, 128)) widths[i] = thumbnail->width;
            });
        for (auto& queue : queues) queue.join();
    }, roomForThreads);
    ASSERT_TRUE(peak);
    EXPECT_LT(*peak, ImageReader::decodingBound);
    EXPECT_EQ(widths, std::vector<int>(paths.size(), 128));
}

namespace {

// A 64 x 64 PNG of one colour.
std::string plainPng(const testsupport::TempDir& dir, Colour colour) {
    const std::string path = dir / "plain.png";
    EXPECT_TRUE(ImageWriter::write(path, paint(64, 64, [&](int, int) { return colour; }), ImageWriter::Format::png));
    return path;
}

struct RunningProcess {
    pid_t pid = 0;
    pid_t parent = 0;
    char state = 0;
    std::string command;  // its arguments, each NUL-ended
};

std::vector<RunningProcess> runningProcesses() {
    std::vector<RunningProcess> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = readAll(entry.path() / "stat");
        const auto end = stat.rfind(')');
        if (end == std::string::npos) continue;
        RunningProcess process;
        process.pid = pid_t(std::stoi(name));
        std::istringstream(stat.substr(end + 2)) >> process.state >> process.parent;
        process.command = readAll(entry.path() / "cmdline");
        found.push_back(std::move(process));
    }
    return found;
}

// The decoding processes this one started, not yet ended: those its decoders' starter forked.
std::vector<pid_t> decoders() {
    const auto all = runningProcesses();
    std::vector<pid_t> starters, found;
    for (const auto& process : all)
        if (process.parent == ::getpid() && process.command.find(std::string("decoder\0", 8)) != std::string::npos)
            starters.push_back(process.pid);
    for (const auto& process : all)
        if (process.state != 'Z' && std::count(starters.begin(), starters.end(), process.parent) > 0)
            found.push_back(process.pid);
    return found;
}

// Waits until `process` has ended, every thread of it: a killed process's threads hold its files a
// moment after the signal is sent.
void waitUntilEnded(pid_t process) {
    const int descriptor = int(::syscall(SYS_pidfd_open, process, 0));
    if (descriptor < 0) return;  // reaped already
    pollfd ended{descriptor, POLLIN, 0};
    while (::poll(&ended, 1, -1) < 0 && errno == EINTR) {}
    ::close(descriptor);
}

}  // namespace

// Small files whose decoder keeps far more than their header tells: text chunks that inflate to
// gigabytes before the reader gives the size, a lossless WebP whose 65,536 code groups' tables pass
// the bound. On every road the picture cannot be shown, this process holds none of it, and the next
// picture decodes. A test for each file: each decodes up to the bound three times.
class DecoderKeepingMore : public testing::TestWithParam<const char*> {};

TEST_P(DecoderKeepingMore, APictureWhoseDecoderKeepsMoreThanItsHeaderTellsCannotBeShown) {
    if (!imagingtest::decodersBounded) GTEST_SKIP() << "decoders are unbounded under the address sanitizer";
    testsupport::TempDir dir;
    const std::string name = GetParam();
    const std::string bytes = name == "groups.webp" ? imagingtest::manyCodeGroupsWebp()
                                                    : imagingtest::pngWithTextBombs(100, 7'900'000, name != "text.png");
    const std::string plain = plainPng(dir, Colour{0, 90, 0, 255});
    const std::tuple<const char*, std::function<bool(const std::string&)>> roads[] = {
        {"thumbnail", [](const std::string& path) { return ImageReader::decodeThumbnail(path, 256, 256).has_value(); }},
        {"scaled", [](const std::string& path) { return ImageReader::decodeScaled(path, 9, 8).has_value(); }},
        {"whole", [](const std::string& path) { return ImageReader::decode(path).has_value(); }},
    };
    ASSERT_LT(bytes.size(), 800u * 1024) << name;
    const std::string path = dir.write(name, bytes);
    for (const auto& [road, read] : roads) {
        bool decoded = true;
        const auto peak = testsupport::peakBytesOf([&] { decoded = read(path); });
        ASSERT_TRUE(peak) << road << " " << name;
        EXPECT_LT(*peak, ImageReader::decodingBound / 4) << road << " " << name;
        EXPECT_FALSE(decoded) << road << " " << name;
        EXPECT_TRUE(read(plain)) << road << " after " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(ImageReader, DecoderKeepingMore,
                         testing::Values("text.png", "international text.png", "groups.webp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A decoder that ends while it holds a picture (killed here while stopped with the request) answers
// that the picture cannot be shown; the next picture gets a new decoder, even when every decoder
// waiting for work ended too.
TEST(ImageReader, ADecoderEndedMidDecodeGivesNothingAndTheNextPictureDecodes) {
    testsupport::TempDir dir;
    const std::string plain = plainPng(dir, Colour{0, 0, 90, 255});
    std::vector<std::future<bool>> several;
    for (int i = 0; i < 4; ++i)
        several.push_back(
            std::async(std::launch::async, [&] { return ImageReader::decodeThumbnail(plain, 32, 32).has_value(); }));
    for (auto& decoded : several) ASSERT_TRUE(decoded.get());
    const auto running = decoders();
    ASSERT_FALSE(running.empty());
    for (const pid_t decoder : running) ASSERT_EQ(::kill(decoder, SIGSTOP), 0);

    auto pending = std::async(std::launch::async, [&] { return ImageReader::decodeThumbnail(plain, 32, 32); });
    EXPECT_EQ(pending.wait_for(std::chrono::seconds(2)), std::future_status::timeout) << "a stopped decoder answered";
    for (const pid_t decoder : running) ASSERT_EQ(::kill(decoder, SIGKILL), 0);
    EXPECT_FALSE(pending.get());
    for (const pid_t decoder : running) waitUntilEnded(decoder);

    const auto next = ImageReader::decodeThumbnail(plain, 32, 32);
    ASSERT_TRUE(next);
    EXPECT_EQ(at(*next, 16, 16), (Colour{0, 0, 90, 255}));
    for (const pid_t decoder : decoders()) EXPECT_EQ(std::count(running.begin(), running.end(), decoder), 0);
}

// A decoder that never answers and takes no processor time (stopped here, as one stuck waiting
// would be) is given up after a few seconds, long before the half minute a decoder still at work
// may take, and ended; the next picture decodes.
TEST(ImageReader, ADecoderThatNeverAnswersIsGivenUpInSeconds) {
    testsupport::TempDir dir;
    const std::string plain = plainPng(dir, Colour{90, 0, 0, 255});
    ASSERT_TRUE(ImageReader::decodeThumbnail(plain, 32, 32));
    const auto running = decoders();
    ASSERT_FALSE(running.empty());
    for (const pid_t decoder : running) ASSERT_EQ(::kill(decoder, SIGSTOP), 0);

    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(ImageReader::decodeThumbnail(plain, 32, 32));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(20));
    for (const pid_t decoder : running) ::kill(decoder, SIGCONT);  // those not asked wait on
    const auto next = ImageReader::decodeThumbnail(plain, 32, 32);
    ASSERT_TRUE(next);
    EXPECT_EQ(at(*next, 16, 16), (Colour{90, 0, 0, 255}));
}

// Pictures are decoded on worker threads (thumbnails, similar-photo hashes): a process that exits
// while they decode ends cleanly.
TEST(ImageReader, ExitingWhilePicturesAreReadEndsCleanly) {
    testsupport::TempDir dir;
    const auto path = dir / "plain.png";
    ASSERT_TRUE(ImageWriter::write(path,
                                   paint(64, 64,
                                         [](int, int) {
                                             return Colour{0, 0, 255, 255};
                                         }),
                                   ImageWriter::Format::png));
    imagingtest::expectCleanExitWhileReading([path] { return ImageReader::decodeScaled(path, 32, 32).has_value(); });
}

namespace {

// A decoder of this process mid-decode: one that has taken `least` processor time; waits for it,
// and gives 0 when none has in minutes.
pid_t decoderThatHasTaken(std::chrono::milliseconds least) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < until) {
        for (const pid_t decoder : decoders())
            if (processorTimeOf(decoder).value_or(std::chrono::nanoseconds{}) >= least) return decoder;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// Makes a death test's process, which the events that start each test do not reach, decode as
// the tests' own process does.
void inTheTestsProcess() {
    testsupport::useBundleRenderer();
    platform::imaging::prepareReads();
}

// The processor time of the children this process has reaped.
std::chrono::microseconds reapedChildrenTime() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto time = [](const timeval& value) {
        return std::chrono::seconds(value.tv_sec) + std::chrono::microseconds(value.tv_usec);
    };
    return time(usage.ru_utime) + time(usage.ru_stime);
}

constexpr int slowRefinements = 1000;

}  // namespace

// A picture whose decode would take far longer than its size needs (a progressive JPEG of 4096 x
// 4096 whose one refinement scan repeats a thousand times, some 20 s) ends its decoder by the
// processor time a picture of its size may take, on every road, and the next picture decodes.
TEST(ImageReader, ASlowPictureEndsItsDecoderWithinTheProcessorTimeItsSizeNeeds) {
    testsupport::TempDir dir;
    const std::string slow = dir.write("slow.jpg", imagingtest::slowProgressiveJpeg(4096, 4096, slowRefinements));
    const std::string plain = plainPng(dir, Colour{0, 60, 60, 255});
    const std::tuple<const char*, std::function<bool(const std::string&)>> roads[] = {
        {"thumbnail", [](const std::string& path) { return ImageReader::decodeThumbnail(path, 128, 128).has_value(); }},
        {"scaled", [](const std::string& path) { return ImageReader::decodeScaled(path, 9, 8).has_value(); }},
    };
    for (const auto& [road, read] : roads) {
        const auto before = reapedChildrenTime();
        EXPECT_FALSE(read(slow)) << road;
        // The decoder that ended is reaped by then, with the time it took.
        EXPECT_LT(reapedChildrenTime() - before, ImageReader::mostProcessorTime) << road;
        EXPECT_TRUE(read(plain)) << road;
    }
}

// Pictures asked together go to a decoder a few at a time, and each is answered as it would be
// alone: a text bomb among them ends its decoder at the bound, a slow picture at its own processor
// time, and both get nothing; what is no picture gets nothing; and every other picture, drawn ones
// and those after the bomb and the slow one included, gets its own colours.
TEST(ImageReader, PicturesAskedTogetherEachGetTheirOwnAnswer) {
    testsupport::TempDir dir;
    const auto plain = [&](const std::string& name, Colour colour) {
        const std::string path = dir / name;
        EXPECT_TRUE(ImageWriter::write(path, paint(64, 64, [&](int, int) { return colour; }), ImageWriter::Format::png));
        return path;
    };
    const std::string bomb = dir.write("bomb.png", imagingtest::pngWithTextBombs(100, 7'900'000, false));
    const std::string drawn = dir.write(
        "drawn.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                     "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>");
    const std::string none = dir.write("none.png", "not a picture at all");
    const std::string slow = dir.write("slow.jpg", imagingtest::slowProgressiveJpeg(4096, 4096, slowRefinements));
    std::vector<std::string> paths;
    std::vector<std::optional<Colour>> expected;
    for (int i = 0; i < 2 * ImageReader::picturesAtOnce; ++i) {
        // Unbounded under the address sanitizer, a decoder would take the bomb whole.
        if (i == 3 && imagingtest::decodersBounded) paths.push_back(bomb), expected.emplace_back();
        if (i == 5) paths.push_back(none), expected.emplace_back();
        if (i == 7) paths.push_back(drawn), expected.push_back(Colour{0, 0, 255, 255});
        if (i == 9) paths.push_back(slow), expected.emplace_back();
        const Colour colour{std::uint8_t(8 * i), std::uint8_t(200 - 4 * i), 40, 255};
        paths.push_back(plain("plain" + std::to_string(i) + ".png", colour));
        expected.push_back(colour);
    }
    constexpr ImageReader::Size sizes[] = {{9, 8}, {16, 16}};
    const auto decoded = ImageReader::decodeScaled(paths, sizes);
    ASSERT_EQ(decoded.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(decoded[i].has_value(), expected[i].has_value()) << paths[i];
        if (!decoded[i]) continue;
        ASSERT_EQ(decoded[i]->size(), 2u) << paths[i];
        EXPECT_EQ((*decoded[i])[1].width, 16) << paths[i];
        EXPECT_EQ(at((*decoded[i])[1], 8, 8), *expected[i]) << paths[i];
    }
}

// The hashes of a scan of slow pictures hold every decoder the scan may have; a thumbnail asked
// meanwhile, which a person waits for, comes before any of them is done. Run in a process of its
// own, whose decoders are all its own; it ends without waiting for the slow pictures.
TEST(ImageReader, AThumbnailAskedWhileSlowPicturesHoldTheDecodersComesFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    const std::string slow = dir.write("slow.jpg", imagingtest::slowProgressiveJpeg(8192, 8192, slowRefinements / 2));
    const std::string plain = plainPng(dir, Colour{60, 60, 0, 255});
    EXPECT_EXIT(
        {
            inTheTestsProcess();
            std::atomic<int> slowDone = 0;
            for (unsigned i = 0; i < std::thread::hardware_concurrency() + 2; ++i)
                std::thread([&] {
                    (void)ImageReader::decodeScaled(slow, 9, 8);
                    ++slowDone;
                }).detach();
            (void)decoderThatHasTaken(std::chrono::milliseconds(300));
            const bool shown = ImageReader::decodeThumbnail(plain, 32, 32).has_value();
            std::fprintf(stderr, "thumbnail %s with %d slow pictures done\n", shown ? "shown" : "missing", slowDone.load());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "thumbnail shown with 0 slow pictures done");
}

namespace {

// How many decoders pictures decoded from as many threads as may ask went to in this process bound
// to the processor it runs on, which three busy threads share.
std::size_t decodersOnABusyProcessor(const std::string& picture) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    if (::sched_setaffinity(0, sizeof one, &one) != 0) return 0;
    inTheTestsProcess();
    std::atomic<bool> done = false;
    std::vector<std::thread> busy;
    for (int i = 0; i < 3; ++i)
        busy.emplace_back([&] {
            while (!done) {}
        });
    const std::vector<std::string> batch(4, picture);
    constexpr ImageReader::Size sizes[] = {{9, 8}};
    std::vector<std::thread> asking;
    for (int i = 0; i < ImageReader::decodersAtOnce(); ++i)
        asking.emplace_back([&] {
            for (int round = 0; round < 3; ++round) (void)ImageReader::decodeScaled(batch, sizes);
        });
    for (auto& thread : asking) thread.join();
    done = true;
    for (auto& thread : busy) thread.join();
    return decoders().size();
}

}  // namespace

// Pictures decoded on a processor that busy work shares go to more decoders than the processors
// the process may use, each of which takes turns with the busy work: one decoder would get a small
// share of it. Run in a process of its own, bound to one processor, whose decoders are all its own.
TEST(ImageReader, PicturesDecodedOnABusyProcessorGoToMoreDecodersThanItsOne) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "a machine of one processor";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    const std::string picture = dir.write("solid.png", imagingtest::solidPng(512, 512, 2, 8, false));
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "%zu decoders for one processor\n", decodersOnABusyProcessor(picture));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "([2-9]|[1-9][0-9]+) decoders for one processor");
}

// A decoder whose application is killed while it decodes ends by itself then, long before the
// picture's processor time would end it. Its application here is a process of its own, whose
// orphaned decoder this one takes in to see how it ended.
TEST(ImageReader, ADecoderEndsWithItsApplicationKilledMidDecode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testsupport::TempDir dir;
    const std::string slow = dir.write("slow.jpg", imagingtest::slowProgressiveJpeg(8192, 8192, slowRefinements / 2));
    const auto named = [](pid_t application) {
        return std::filesystem::temp_directory_path() / ("decoder of " + std::to_string(application));
    };
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    EXPECT_EXIT(
        {
            inTheTestsProcess();
            std::thread([&] { (void)ImageReader::decodeScaled(slow, 9, 8); }).detach();
            std::ofstream(named(::getppid())) << decoderThatHasTaken(std::chrono::milliseconds(300));
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    pid_t orphan = 0;
    std::ifstream(named(::getpid())) >> orphan;
    std::filesystem::remove(named(::getpid()));
    ASSERT_GT(orphan, 0);
    // It is this process's once its starter, which ends with the application too, has ended.
    siginfo_t ended{};
    for (;;) {
        const int waited = ::waitid(P_PID, id_t(orphan), &ended, WEXITED | WNOHANG);
        if (waited == 0 && ended.si_pid != 0) break;
        ASSERT_TRUE(waited == 0 || errno == ECHILD);
        if (processorTimeOf(orphan).value_or(std::chrono::nanoseconds{}) > ImageReader::mostProcessorTime) {
            ::kill(orphan, SIGKILL);
            ADD_FAILURE() << "the decoder went on decoding for its killed application";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(ended.si_code, CLD_EXITED) << "ended by signal " << ended.si_status;
}

// An idle decoder gives back what its largest decodes took: after large progressive JPEGs and
// palette PNGs decoded one after the other (the allocator keeps the later ones' blocks, no longer
// mapped apart), every decoder soon holds little of its own again.
TEST(ImageReader, IdleDecodersGiveTheirMemoryBack) {
    if (!imagingtest::decodersBounded) GTEST_SKIP() << "the address sanitizer keeps what is freed";
    testsupport::TempDir dir;
    const std::string progressive = dir.write("progressive.jpg", imagingtest::slowProgressiveJpeg(4096, 3072, 0, 3));
    const std::string palette = dir.write("palette.png", imagingtest::solidPng(4000, 3000, 3, 8, false));
    for (int i = 0; i < 3; ++i)
        for (const auto& path : {progressive, palette}) {
            constexpr ImageReader::Size sizes[] = {{9, 8}, {32, 32}};
            ASSERT_TRUE(ImageReader::decodeScaled(path, sizes)) << path;
        }
    const auto ownMemory = [](pid_t decoder) {
        std::istringstream status(readAll("/proc/" + std::to_string(decoder) + "/status"));
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("RssAnon:", 0) == 0) return std::stoll(line.substr(8)) << 10;
        return 0LL;
    };
    const auto most = [&] {
        long long held = 0;
        for (const pid_t decoder : decoders()) held = std::max(held, ownMemory(decoder));
        return held;
    };
    constexpr long long little = 16LL << 20;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (most() > little && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(most(), little);
}

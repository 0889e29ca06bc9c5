/*
 * Checks the text and image values that views draw from: attribute runs over UTF-16 ranges, font
 * lookup by name, text measuring without a backend, and images found by name in an app bundle. The
 * measurer's hook, the bundle path and the image cache are shared by the whole process, so the
 * tests that change them put them back at their end.
 */
#include <gtest/gtest.h>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/Font.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/Foundation/Bundle.h"
#include "tests/Support/TempDir.h"

using namespace platform;

namespace {

TEST(AttributedString, RangesCountUtf16Units) {
    TextAttributes base;
    base.font = Font::systemFont(12);
    AttributedString text("a\xC3\xA9\xF0\x9F\x98\x80z", base);  // a, é, an emoji (two units), z
    EXPECT_EQ(text.length(), 5u);

    TextAttributes red;
    red.foregroundColor = Color::redColor();
    // Units 1 to 3 are the é and both halves of the emoji, so the text splits into three runs:
    // "a", the red middle and "z".
    text.addAttributes(red, {1, 3});
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[1].range, (TextRange{1, 3}));
    EXPECT_EQ(text.attributes(2).foregroundColor, Color::redColor());
    EXPECT_EQ(text.attributes(2).font, base.font);  // merged, not replaced
    EXPECT_FALSE(text.attributes(4).foregroundColor);
    EXPECT_EQ(text.substring({2, 2}), "\xF0\x9F\x98\x80");

    // Out-of-range ranges are clipped instead of failing.
    text.addAttributes(red, {4, 100});
    EXPECT_EQ(text.attributes(4).foregroundColor, Color::redColor());
    // The range was cut to unit 4 alone. The "z" now has the same attributes as the run before it,
    // and the two become one.
    EXPECT_EQ(text.runs().size(), 2u);
}

TEST(Font, UnknownFamiliesAreReportedAsSuch) {
    Font::registerFamily("Test Sans");
    EXPECT_FALSE(Font::named("No Such Font", 12));
    const auto plain = Font::named("Test Sans", 14);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->family, "Test Sans");
    // Only "Test Sans" was registered, so the "-Bold" ending is read as a trait and not as part of
    // the family name.
    const auto bold = Font::named("Test Sans-Bold", 14);
    ASSERT_TRUE(bold);
    EXPECT_TRUE(bold->isBold());
    EXPECT_EQ(Font::plain().pointSize, Font::systemFontSize);
}

TEST(TextMeasurer, DeterministicFallbackAndHook) {
    TextAttributes attributes;
    attributes.font = Font::systemFont(10);
    const AttributedString text("abcd", attributes);
    EXPECT_EQ(TextMeasurer::size(text), (Size{24, 12}));
    EXPECT_EQ(TextMeasurer::boundingRect(text, {12, 42}).size, (Size{12, 24}));  // wraps in two lines

    TextMeasurer::setHook([](const AttributedString&, Size, int) { return Rect{0, 0, 7, 3}; });
    EXPECT_EQ(TextMeasurer::size(text), (Size{7, 3}));
    TextMeasurer::setHook(nullptr);
}

// The start of a PNG up to its width and height, written big-endian: 20 becomes 00 00 00 14. The
// chunk's start is built with an explicit length of 8, since its leading zero bytes would
// otherwise end the string at once.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    return bytes;
}

TEST(Image, NamedImagesComeFromTheBundle) {
    testsupport::TempDir dir;
    const std::string bundle = dir / "Fixture.app";
    dir.write("Fixture.app/Contents/Resources/On.png", pngHeader(20, 16));
    dir.write("Fixture.app/Contents/Resources/Retina@2x.png", pngHeader(40, 40));
    dir.write("Fixture.app/Contents/Resources/Mix.svg",
              "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 18 12\"></svg>");
    Bundle::setMainBundlePath(bundle);
    // Names looked up under an earlier bundle must not answer for this one.
    Image::clearNamedCache();

    const auto on = Image::named("On");
    ASSERT_TRUE(on);
    EXPECT_EQ(on->kind(), Image::Kind::png);
    EXPECT_EQ(on->size(), (Size{20, 16}));
    EXPECT_EQ(on->name(), "On");
    EXPECT_EQ(Image::named("On"), on);  // kept once found
    // The file is 40 pixels square, and its "@2x" ending makes that 20 points; the plain name
    // finds it.
    EXPECT_EQ(Image::named("Retina")->size(), (Size{20, 20}));
    EXPECT_EQ(Image::named("Mix")->size(), (Size{18, 12}));
    EXPECT_EQ(Image::named("Missing"), nullptr);
    EXPECT_EQ(Image::named(""), nullptr);

    const auto drawn = Image::withDrawing({5, 5}, {});
    Image::registerNamed("Drawn", drawn);
    EXPECT_EQ(Image::named("Drawn"), drawn);

    // The cached images came from a temporary folder; clearing them keeps later tests from being
    // given them.
    Bundle::setMainBundlePath("");
    Image::clearNamedCache();
}

}  // namespace

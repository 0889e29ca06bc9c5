#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Tools/CreateRAR/Writer/CreateRarCommand.h"
#include "Tools/CreateRAR/Writer/EntryNames.h"
#include "Tools/CreateRAR/Writer/RarBlocks.h"

namespace {

using namespace sweepora;

TEST(RarFormat, VintsCarrySevenBitsAByteLowestFirst) {
    const struct {
        std::uint64_t value;
        std::string bytes;
    } cases[] = {
        {0, std::string(1, '\0')},
        {127, "\x7F"},
        {128, "\x80\x01"},
        {300, "\xAC\x02"},
        {16384, std::string("\x80\x80\x01", 3)},
        {~0ULL, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01"},
    };
    for (const auto& c : cases) {
        std::string out;
        rar::appendVint(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

TEST(RarFormat, FixedHeadersMatchTheirChecksummedBytes) {
    // CRC32, size 3, type, header flags, archive (or end) flags.
    EXPECT_EQ(rar::mainHeader(), std::string("\xC5\x1A\x33\x32\x03\x01\x00\x00", 8));
    EXPECT_EQ(rar::endHeader(), std::string("\x19\xB2\x3A\x35\x03\x05\x00\x00", 8));
}

TEST(RarFormat, FileTimesCountHundredsOfNanosecondsSince1601) {
    EXPECT_EQ(rar::fileTime(0, 0), 116444736000000000ULL);
    EXPECT_EQ(rar::fileTime(1, 999'999'999), 116444736000000000ULL + 19'999'999);
    EXPECT_EQ(rar::fileTime(-11644473600, 0), 0U);
    EXPECT_EQ(rar::fileTime(-11644473601, 0), 0U);  // before 1601: the earliest time there is
}

TEST(RarFormat, OnlyNamesInUtf8CanBeStored) {
    const struct {
        std::string unixName;
        bool storable;
    } cases[] = {
        {"plain/name.txt", true},
        {"na\xC3\xAFve/\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", true},
        {"caf\xE9", false},         // Latin-1
        {"\xC0\xAF", false},        // an overlong "/"
        {"\xED\xA0\x80", false},    // a surrogate
        {"\xF0\x9F\x98", false},    // cut short
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(rar::isUtf8(c.unixName), c.storable) << c.unixName;
}

TEST(RarFormat, AnItemIsStoredUnderItsLastComponent) {
    const struct {
        std::string path;
        std::optional<std::string> name;
    } cases[] = {
        {"/home/u/Documents", "Documents"},
        {"/home/u/Documents///", "Documents"},
        {"file.txt", "file.txt"},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rar::lastComponent(c.path), c.name) << c.path;
}

TEST(CreateRarArguments, TheServiceFormIsAcceptedAndThePasswordNeverTravelsInIt) {
    auto parsed = createrar::parseArguments({"a", "-u", "-ep1", "-m0", "-p", "/t/x.rar", "/s/a", "-not-an-option"});
    ASSERT_TRUE(parsed.request) << parsed.problem;
    EXPECT_TRUE(parsed.request->encrypt);
    EXPECT_EQ(parsed.request->archivePath, "/t/x.rar");
    EXPECT_EQ(parsed.request->paths, (std::vector<std::string>{"/s/a", "-not-an-option"}));

    parsed = createrar::parseArguments({"a", "-u", "-ep1", "-m0", "--", "-x.rar", "b"});
    ASSERT_TRUE(parsed.request) << parsed.problem;
    EXPECT_FALSE(parsed.request->encrypt);
    EXPECT_EQ(parsed.request->archivePath, "-x.rar");

    const std::vector<std::vector<std::string>> refused = {
        {},
        {"x", "a.rar", "b"},
        {"a", "-psecret", "a.rar", "b"},
        {"a", "-m5", "a.rar", "b"},
        {"a", "-r", "a.rar", "b"},
        {"a", "-u"},
        {"a", "a.rar"},
    };
    for (const auto& arguments : refused) {
        parsed = createrar::parseArguments(arguments);
        EXPECT_FALSE(parsed.request);
        EXPECT_FALSE(parsed.problem.empty());
        EXPECT_EQ(parsed.problem.find("secret"), std::string::npos) << parsed.problem;
    }
}

}  // namespace

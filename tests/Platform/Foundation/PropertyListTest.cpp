#include "Platform/Foundation/PropertyList.h"

#include "Platform/Foundation/PlistBounds.h"
#include "Platform/Foundation/StringsTable.h"
#include "tests/Support/BinaryPlist.h"
#include "tests/Support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::PlistFormat;
using platform::PlistValue;
using platform::PropertyList;

namespace {

PlistValue sample() {
    PlistValue::Dictionary root;
    root["bool"] = true;
    root["int"] = 42;
    root["negative"] = std::int64_t{-7000000000};
    root["real"] = 42.0;
    root["string"] = "caf\xC3\xA9 <&>";
    root["data"] = PlistValue::Data{0, 1, 255};
    root["date"] = platform::Date(std::chrono::seconds(1700000000));
    root["array"] = PlistValue::Array{1, "two", PlistValue::Array{}};
    root["nested"] = PlistValue::Dictionary{{"empty", PlistValue::Dictionary{}}};
    return root;
}

}  // namespace

TEST(PropertyListTest, RoundTripsEveryTypeInBothFormats) {
    testsupport::TempDir dir;
    for (PlistFormat format : {PlistFormat::XML, PlistFormat::Binary}) {
        auto bytes = PropertyList::toBytes(sample(), format);
        EXPECT_EQ(PropertyList::formatOf(bytes), format);
        auto back = PropertyList::fromBytes(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, sample());
        EXPECT_EQ(back->find("int")->type(), PlistValue::Type::Integer);
        EXPECT_EQ(back->find("real")->type(), PlistValue::Type::Real);

        std::string file = dir / (format == PlistFormat::XML ? "a.plist" : "b.plist");
        EXPECT_FALSE(PropertyList::writeFile(file, sample(), format));
        EXPECT_EQ(PropertyList::readFile(file), sample());
    }
}

TEST(PropertyListTest, ReadsXMLWrittenByOthers) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>finder</key><integer>3</integer>
  <key>ratio</key><real>0.5</real>
  <key>on</key><false/>
  <key>when</key><date>2001-01-01T00:00:10Z</date>
  <key>blob</key><data>AAEC</data>
</dict></plist>)";
    auto value = PropertyList::fromBytes(xml);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->find("finder")->asInteger(), 3);
    EXPECT_EQ(value->find("ratio")->asReal(), 0.5);
    EXPECT_EQ(value->find("on")->asBool(), false);
    EXPECT_EQ(value->find("when")->asDate(), platform::Date(std::chrono::seconds(978307210)));
    EXPECT_EQ(value->find("blob")->asData(), (PlistValue::Data{0, 1, 2}));
}

TEST(PropertyListTest, TypedAccessorsReportMismatches) {
    PlistValue integer = 3;
    EXPECT_EQ(integer.asInteger(), 3);
    EXPECT_FALSE(integer.asReal());
    EXPECT_FALSE(integer.asBool());
    EXPECT_FALSE(integer.asString());
    EXPECT_EQ(integer.asArray(), nullptr);
    EXPECT_EQ(integer.find("x"), nullptr);
    PlistValue real = 3.0;
    EXPECT_FALSE(real.asInteger());
    PlistValue flag = true;
    EXPECT_FALSE(flag.asInteger());
    EXPECT_EQ(PlistValue("text").asString(), "text");
    EXPECT_NE(PlistValue().asDictionary(), nullptr);
    EXPECT_EQ(sample().find("missing"), nullptr);
}

TEST(PropertyListTest, RejectsWhatIsNotAPropertyList) {
    for (std::string bytes : {std::string(), std::string("hello"), std::string("<plist><dict><key>a</key></plist>"),
                              std::string("bplist00\x01\x02", 10)})
        EXPECT_FALSE(PropertyList::fromBytes(bytes)) << bytes;
    EXPECT_FALSE(PropertyList::readFile("/nonexistent/file.plist"));
}

namespace {

// `depth` arrays, each holding the next.
std::string nestedXML(std::size_t depth) {
    std::string xml = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">";
    for (std::size_t i = 0; i < depth; ++i) xml += "<array>";
    for (std::size_t i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}

// A binary list of arrays: object i refers to the objects `refersTo(i)`; the top is object 0.
std::string binaryArrays(std::size_t count, const std::function<std::vector<std::size_t>(std::size_t)>& refersTo) {
    auto put = [](std::string& out, std::uint64_t value, int width) {
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
    };
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (std::size_t i = 0; i < count; ++i) {
        offsets.push_back(bytes.size());
        const auto refs = refersTo(i);
        bytes.push_back(static_cast<char>(0xAF));
        bytes.push_back(0x12);  // a four-byte count follows
        put(bytes, refs.size(), 4);
        for (std::size_t ref : refs) put(bytes, ref, 4);
    }
    const std::uint64_t table = bytes.size();
    for (std::uint64_t offset : offsets) put(bytes, offset, 4);
    bytes.append(6, '\0');
    bytes.push_back(4);  // offset width
    bytes.push_back(4);  // reference width
    put(bytes, count, 8);
    put(bytes, 0, 8);
    put(bytes, table, 8);
    return bytes;
}

// A binary list whose top array refers `references` times to one ASCII string of `length` bytes.
std::string sharedString(std::size_t references, std::size_t length) {
    auto put = [](std::string& out, std::uint64_t value, int width) {
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
    };
    std::string bytes = "bplist00";
    const std::uint64_t array = bytes.size();
    bytes += "\xAF\x12";
    put(bytes, references, 4);
    for (std::size_t i = 0; i < references; ++i) put(bytes, 1, 4);
    const std::uint64_t string = bytes.size();
    bytes += "\x5F\x12";
    put(bytes, length, 4);
    bytes.append(length, 's');
    const std::uint64_t table = bytes.size();
    put(bytes, array, 4);
    put(bytes, string, 4);
    bytes.append(6, '\0');
    bytes.push_back(4);
    bytes.push_back(4);
    put(bytes, 2, 8);
    put(bytes, 0, 8);
    put(bytes, table, 8);
    return bytes;
}

// An XML dictionary of `keys` keys, each in a small dictionary of its own when `spread`.
std::string xmlKeys(std::size_t keys, bool spread) {
    std::string xml = "<plist version=\"1.0\">";
    xml += spread ? "<array>" : "<dict>";
    for (std::size_t i = 0; i < keys; ++i) {
        const std::string entry = "<key>k" + std::to_string(i) + "</key><true/>";
        xml += spread ? "<dict>" + entry + "</dict>" : entry;
    }
    return xml + (spread ? "</array>" : "</dict>") + "</plist>";
}

std::vector<std::size_t> next(std::size_t i, std::size_t count, std::size_t times) {
    return i + 1 < count ? std::vector<std::size_t>(times, i + 1) : std::vector<std::size_t>{};
}

}  // namespace

// A hostile list must be refused with its reason, not end the reader's process; a list just
// within the bounds still reads.
TEST(PropertyListTest, RefusesListsNestedTooDeepOrTooLargeAndReadsThoseWithin) {
    const std::size_t deep = 60000, limit = platform::PlistBounds::maxDepth;
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } refused[] = {
        {"deep XML", nestedXML(deep), "nested more than"},
        {"deep binary", binaryArrays(deep, [&](std::size_t i) { return next(i, deep, 1); }), "nested more than"},
        {"XML one past the depth", nestedXML(limit + 1), "nested more than"},
        // Twenty levels that each refer twice to the next: two million values from a few hundred bytes.
        {"shared binary", binaryArrays(21, [](std::size_t i) { return next(i, 21, 2); }), "more than"},
        {"looping binary", binaryArrays(3, [](std::size_t i) { return std::vector<std::size_t>{(i + 1) % 3}; }),
         "refers to itself"},
        // A one-MiB file that the parser would copy into forty.
        {"one string copied past the bound", sharedString(40, 1 << 20), "copies more than 32 MiB"},
        {"too large", "<plist><string>" + std::string(platform::PlistBounds::maxBytes, 'x') + "</string></plist>",
         "larger than"},
        // The parser's read of one dictionary grows with the square of its keys.
        {"XML keys", xmlKeys(platform::PlistBounds::maxXmlKeys + 1, false), "holds a dictionary of more than 100000 keys"},
    };
    for (const auto& hostile : refused) {
        std::string why;
        EXPECT_FALSE(PropertyList::fromBytes(hostile.bytes, &why)) << hostile.what;
        EXPECT_THAT(why, testing::HasSubstr(hostile.why)) << hostile.what;
    }

    EXPECT_TRUE(PropertyList::fromBytes(nestedXML(limit)));
    EXPECT_TRUE(PropertyList::fromBytes(xmlKeys(platform::PlistBounds::maxXmlKeys, false)));
    EXPECT_TRUE(PropertyList::fromBytes(xmlKeys(2 * platform::PlistBounds::maxXmlKeys, true)));
    const auto copies = PropertyList::fromBytes(sharedString(16, 1 << 20));
    ASSERT_TRUE(copies && copies->asArray());
    EXPECT_EQ(copies->asArray()->size(), 16u);
    EXPECT_TRUE(PropertyList::fromBytes(binaryArrays(limit, [&](std::size_t i) { return next(i, limit, 1); })));

    testsupport::TempDir dir;
    const std::string file = dir / "Info.plist";
    std::ofstream(file) << nestedXML(deep);
    std::string why;
    EXPECT_FALSE(PropertyList::readFile(file, &why));
    EXPECT_THAT(why, testing::HasSubstr("nested more than 128 levels deep"));
}

// A string holding U+0000 is refused before the parser keeps it: reading such a string or key would
// end the process, or cut it short there. Zero bytes inside other characters are no NUL.
TEST(PropertyListTest, RefusesStringsHoldingANulCharacterInEveryForm) {
    using testsupport::binaryPlist;
    const std::string nul(1, '\0');
    const std::string utf16Nul("\x61\x00\x00", 3), dictionary("\xD1\x01\x02", 3), array("\xA1\x01", 2);
    const auto repeated = [](const std::string& unit, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += unit;
        return out;
    };
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"a UTF-16 key", testsupport::plistWithNulKey()},
        {"a UTF-16 value", binaryPlist({array, utf16Nul})},
        {"a UTF-16 top object", binaryPlist({std::string("\x62\x00\x61\x00\x00", 5)})},
        {"the last unit of a long UTF-16 string",
         binaryPlist({array, "\x6F\x10\x10" + repeated(std::string("\0a", 2), 15) + nul + nul})},
        {"an ASCII key", binaryPlist({dictionary, "\x52k" + nul, "\x51v"})},
        {"an ASCII value", binaryPlist({array, "\x53" "ab" + nul})},
        // The string's offset points inside a data object whose bytes were never looked at as one.
        {"a string hidden in data", binaryPlist({array, "\x43" + utf16Nul}, {8, 11})},
        // Two entries of the offset table share one object's bytes, as a key and as a value.
        {"one string as key and value", binaryPlist({dictionary, utf16Nul}, {8, 11, 11})},
        {"XML string", "<plist version=\"1.0\"><array><string>a" + nul + "b</string></array></plist>"},
        {"XML key", "<plist version=\"1.0\"><dict><key>a" + nul + "</key><true/></dict></plist>"},
    };
    for (const auto& hostile : refused) {
        std::string why;
        EXPECT_FALSE(PropertyList::fromBytes(hostile.bytes, &why)) << hostile.what;
        EXPECT_EQ(why, "holds a NUL character") << hostile.what;
    }

    // U+0100 and U+0041 each hold a zero byte; data may hold any.
    const auto kept = PropertyList::fromBytes(
        binaryPlist({std::string("\xA2\x01\x02", 3), std::string("\x62\x01\x00\x00\x41", 5), "\x42" + nul + nul}));
    ASSERT_TRUE(kept && kept->asArray());
    EXPECT_EQ(kept->asArray()->at(0).asString(), "\xC4\x80" "A");
    EXPECT_EQ(kept->asArray()->at(1).asData()->size(), 2u);

    testsupport::TempDir dir;
    std::string why;
    EXPECT_FALSE(PropertyList::readFile(dir.write("Info.plist", testsupport::plistWithNulKey()), &why));
    EXPECT_EQ(why, "holds a NUL character");
}

// An ASCII string holding bytes past ASCII would be read as no UTF-8 and written back, in place,
// to a list that no longer reads.
TEST(PropertyListTest, RefusesABinaryAsciiStringPastAscii) {
    std::string why;
    EXPECT_FALSE(PropertyList::fromBytes(testsupport::binaryPlist({std::string("\xA1\x01", 2), "\x54\x90\x97" "en"}), &why));
    EXPECT_EQ(why, "is no well-formed binary property list");
}

// A settings file or a table swapped for a FIFO must be refused at once: opening it for reading
// would wait for a writer that never comes.
TEST(PropertyListTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    testsupport::TempDir dir;
    const std::string fifo = dir / "Settings.plist";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<const char*, std::function<bool()>> readers[] = {
        {"property list", [&] { return PropertyList::readFile(fifo).has_value(); }},
        {"strings table", [&] { return platform::StringsTable::readFile(fifo).has_value(); }},
    };
    for (const auto& [what, read] : readers) {
        auto reading = std::async(std::launch::async, read);
        if (reading.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            ADD_FAILURE() << "the " << what << " reader waits on the FIFO";
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));  // lets it go
        }
        EXPECT_FALSE(reading.get()) << what;
    }
}

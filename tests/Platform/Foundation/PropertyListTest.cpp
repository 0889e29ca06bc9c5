#include "Platform/Foundation/PropertyList.h"

#include "tests/Support/TempDir.h"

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

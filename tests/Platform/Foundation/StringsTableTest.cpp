/*
 * Parses strings tables from text and looks the entries up by key. The same parse call takes plain
 * text, UTF-16 or UTF-8 with a byte order mark, and XML property lists, so the tests differ only
 * in the bytes they hand it.
 */
#include "Platform/Foundation/StringsTable.h"

#include <gtest/gtest.h>

using platform::StringsTable;

TEST(StringsTableTest, ReadsEntriesCommentsAndEscapes) {
    // In a raw string the backslashes reach the parser untouched. The pair D83D DE00 must join
    // into U+1F600, the four bytes F0 9F 98 80, and a key without a value stands for itself.
    const char* text = R"(/* A comment "with" quotes */
"Clean" = "Nettoyer";
// line comment
"Quote \"x\"" = "Tab\there\nnext \\ done";
"Unicode" = "\U00e9\u4e2d\UD83D\UDE00";
Bare_key = bare.value;
"Same";
"Spaced"   =
   "over lines"  ;
)";
    auto table = StringsTable::parse(text);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 6u);
    EXPECT_EQ(table->at("Clean"), "Nettoyer");
    EXPECT_EQ(table->at("Quote \"x\""), "Tab\there\nnext \\ done");
    EXPECT_EQ(table->at("Unicode"), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(table->at("Bare_key"), "bare.value");
    EXPECT_EQ(table->at("Same"), "Same");
    EXPECT_EQ(table->at("Spaced"), "over lines");
}

TEST(StringsTableTest, DecodesUtf16WithBomAndUtf8Bom) {
    std::u16string source = u"\"k\" = \"caf\u00e9 \u4e2d\";";
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    // Splits each unit into two bytes: U+4E2D becomes 2D 4E in little and 4E 2D in big.
    for (char16_t unit : source) {
        little += static_cast<char>(unit & 0xFF);
        little += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit & 0xFF);
    }
    for (const std::string& bytes : {little, big, std::string("\xEF\xBB\xBF\"k\" = \"caf\xC3\xA9 \xE4\xB8\xAD\";")}) {
        auto table = StringsTable::parse(bytes);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->at("k"), "caf\xC3\xA9 \xE4\xB8\xAD");
    }
}

TEST(StringsTableTest, ReadsPropertyListTablesAndRejectsMalformedText) {
    auto plist = StringsTable::parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>b</string></dict></plist>");
    ASSERT_TRUE(plist);
    EXPECT_EQ(plist->at("a"), "b");
    // Empty input is a valid table with no entries, not a failure.
    EXPECT_TRUE(StringsTable::parse("")->empty());
    for (const char* bad : {"\"a\" = \"b\"", "\"a\" = ;", "\"unterminated = \"b\";", "/* open", "\"a\" \"b\";",
                            "\"a\" = \"\\u12\";"})
        EXPECT_FALSE(StringsTable::parse(bad)) << bad;
    EXPECT_FALSE(StringsTable::readFile("/nonexistent.strings"));
}

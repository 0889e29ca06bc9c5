/*
 * Checks that SharedText and NodeURL give back the exact bytes they were built from, and that
 * OptionalText compares, converts and throws like std::optional<std::string>. One list of awkward
 * paths feeds both the text test and the URL test. A file node can be made from a platform::URL or
 * straight from shared path text, and both ways must give equal nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "App/Model/NodeURL.h"
#include "App/Model/OptionalText.h"
#include "App/Model/SharedText.h"

namespace sweepora {
namespace {

// Paths that a URL must keep byte for byte.
const std::vector<std::string> oddPaths = {"", "/", "/a/b/", "relative/x", "/tmp/My File #1?.txt", "/tmp/100%2F",
                                           "/tmp/caf\xe9\xff", std::string("/tmp/nul\0x", 9)};

TEST(SharedText, PrefixAndRestReadAsOneText) {
    const SharedText root("/tmp/");
    const SharedText folder(root, "w50/");
    const SharedText file(folder, "f1.dat");
    EXPECT_EQ(file.str(), "/tmp/w50/f1.dat");
    // The size counts the whole chain of prefixes: 5 bytes of "/tmp/", 4 of "w50/" and 6 of
    // "f1.dat" make 15.
    EXPECT_EQ(file.size(), 15u);
    EXPECT_EQ(std::string(SharedText(folder, "")), "/tmp/w50/");  // nothing added: the prefix itself
    EXPECT_TRUE(SharedText("").empty());
    EXPECT_TRUE(SharedText(SharedText(), "").empty());
    EXPECT_EQ(SharedText(SharedText(), "x").str(), "x");
    EXPECT_EQ(file, SharedText("/tmp/w50/f1.dat"));  // equal by text, however made
    EXPECT_FALSE(file == SharedText(folder, "f2.dat"));
    // One of these paths holds a NUL byte, so the text has to carry its length; finding the end by
    // the first NUL would shorten it.
    for (const std::string& path : oddPaths) EXPECT_EQ(SharedText(path).str(), path);

    // Copies on many threads share the parts; the last one to go frees them (checked under ASan).
    std::vector<std::thread> threads;
    // Each thread captures its own copy of file, so copies are made and dropped at the same time
    // on eight threads. Adding the 5 bytes of "/more" to 15 gives 20.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([file] {
            for (int i = 0; i < 1000; ++i) {
                SharedText copy = file;
                SharedText longer(copy, "/more");
                EXPECT_EQ(longer.size(), 20u);
            }
        });
    for (auto& thread : threads) thread.join();
}

TEST(NodeURL, ReadsAsTheURLItStandsFor) {
    for (const std::string& path : oddPaths) {
        const platform::URL url = platform::URL::fileURLWithPath(path);
        for (const NodeURL& node : {NodeURL(url), NodeURL::file(SharedText(path))}) {
            EXPECT_EQ(node.path(), path);
            EXPECT_TRUE(node.isFileURL());
            EXPECT_EQ(node.absoluteString(), url.absoluteString());
            EXPECT_EQ(node.lastPathComponent(), url.lastPathComponent());
            EXPECT_EQ(node.url(), url);
            EXPECT_EQ(node, NodeURL(url));
        }
        EXPECT_EQ(NodeURL(url).filePath().str(), path);
    }
    // Other URLs are kept as their text and read back whole, escapes and all.
    for (const char* text : {"https://example.com/a?b#c", "file://host/share/x", "~/.nonepath",
                             "http://127.0.0.1:8080/a%20b/?q=%E2%82%AC&r", "mailto:me@a.test"}) {
        const platform::URL url = *platform::URL::fromString(text);
        const NodeURL node(url);
        EXPECT_EQ(node.url(), url) << text;
        EXPECT_EQ(node.absoluteString(), url.absoluteString());
        EXPECT_EQ(node.path(), url.path());
        EXPECT_EQ(node.isFileURL(), url.isFileURL());
        EXPECT_TRUE(node.filePath().empty());
        EXPECT_FALSE(node == NodeURL::file(SharedText(url.path())));
    }
    EXPECT_EQ(NodeURL(), NodeURL(platform::URL()));
    EXPECT_EQ(NodeURL::file("/a").appendingPathComponent("b c").path(), "/a/b c");
}

TEST(OptionalText, ReadsLikeAnOptionalString) {
    OptionalText none;
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(none.value_or("x"), "x");
    EXPECT_THROW((void)none.value(), std::bad_optional_access);
    EXPECT_EQ(std::optional<std::string>(none), std::nullopt);

    OptionalText empty = "";  // present though empty, unlike none
    EXPECT_TRUE(empty);
    EXPECT_FALSE(empty == none);

    OptionalText id = std::string("7");
    OptionalText copy = id;
    *copy = "8";  // copies are their own
    EXPECT_EQ(id, "7");
    EXPECT_EQ(copy, "8");
    const std::optional<std::string> read = id;
    EXPECT_EQ(read, "7");
    id = std::nullopt;
    EXPECT_FALSE(id.has_value());
}

}  // namespace
}  // namespace sweepora

/*
 * Checks that file paths survive the trip into URL text and back, and how URL text is parsed,
 * split and compared. Paths are held decoded; percent escapes appear in absoluteString() and are
 * undone by fromString(). Most tests walk tables of inputs with expected parts, and one adds
 * random byte strings.
 */
#include "Platform/Foundation/URL.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

using platform::URL;

TEST(URLTest, PathRoundTripsEveryByteString) {
    // The list holds paths that URL syntax could misread: "a:b" looks like a scheme, "//double"
    // like a host, and "%2F" like an escape. The last one gives its length, 9, because the
    // constructor would otherwise stop at the zero byte.
    for (std::string path : {std::string(), std::string("/"), std::string("/tmp/My File.txt"), std::string("/tmp/50%"),
                             std::string("/a/%2F/b"), std::string("/a#b?c"), std::string("relative/x"),
                             std::string("/trailing/"), std::string("//double"), std::string("/caf\xC3\xA9"),
                             std::string("/bad\xFF\xFE"), std::string("a:b"), std::string("/nul\0byte", 9)}) {
        URL url = URL::fileURLWithPath(path);
        EXPECT_EQ(url.path(), path);
        auto reparsed = URL::fromString(url.absoluteString());
        ASSERT_TRUE(reparsed) << url.absoluteString();
        EXPECT_EQ(reparsed->path(), path);
        EXPECT_EQ(*reparsed, url);
    }

    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> length(0, 40), byte(0, 255), pick(0, 9);
    // About four characters in ten come from this set, as pick gives 0 to 9 and the test is below
    // 4. Uniform bytes alone would seldom put delimiters next to each other.
    const std::string special = "/%#? .~:@";
    for (int round = 0; round < 5000; ++round) {
        std::string path;
        for (int i = length(random); i > 0; --i)
            path += pick(random) < 4 ? special[byte(random) % special.size()] : static_cast<char>(byte(random));
        URL url = URL::fileURLWithPath(path);
        ASSERT_EQ(url.path(), path);
        auto reparsed = URL::fromString(url.absoluteString());
        ASSERT_TRUE(reparsed) << url.absoluteString();
        ASSERT_EQ(reparsed->path(), path) << url.absoluteString();
    }
}

TEST(URLTest, EncodesOnlyInAbsoluteString) {
    EXPECT_EQ(URL::fileURLWithPath("/tmp/My File.txt").absoluteString(), "file:///tmp/My%20File.txt");
    EXPECT_EQ(URL::fileURLWithPath("/tmp/50%").absoluteString(), "file:///tmp/50%25");
    // The path holds a literal percent sign, so it is itself escaped to %25; left as %2F it would
    // be read back as a slash.
    EXPECT_EQ(URL::fileURLWithPath("/a%2Fb").absoluteString(), "file:///a%252Fb");
    EXPECT_EQ(URL::fileURLWithPath("/q?#").absoluteString(), "file:///q%3F%23");
    // An empty path yields the scheme alone, with no slashes after it.
    EXPECT_EQ(URL::fileURLWithPath("").absoluteString(), "file:");
    EXPECT_EQ(URL().path(), "");
    EXPECT_TRUE(URL().isFileURL());
}

TEST(URLTest, ParsesLikeAStrictURLParser) {
    struct Case {
        const char* text;
        bool valid;
        const char* scheme;
        const char* path;
    };
    const Case cases[] = {
        {"file:///Library/Caches/", true, "file", "/Library/Caches/"},
        {"file:///Volumes/My%20Disk/caf%C3%A9.txt", true, "file", "/Volumes/My Disk/caf\xC3\xA9.txt"},
        {"FILE:///x", true, "file", "/x"},
        {"https://example.com:8080/a%2Fb?q=1#top", true, "https", "/a/b"},
        {"Library/Logs", true, "", "Library/Logs"},
        {"file://~/Library", true, "file", "/Library"},
        {"", false, "", ""},
        {"file:///with space", false, "", ""},
        {"file:///bad%zz", false, "", ""},
        {"file:///trailing%2", false, "", ""},
        {"a#b#c", false, "", ""},
        {"1http://x", false, "", ""},
        {"file:///caf\xC3\xA9", false, "", ""},
        {"http://x/{y}", false, "", ""},
    };
    for (const Case& c : cases) {
        auto url = URL::fromString(c.text);
        ASSERT_EQ(url.has_value(), c.valid) << c.text;
        // A refused text has no parts to compare.
        if (!url) continue;
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
    }
    auto web = URL::fromString("https://user@example.com:8080/a?q=1#top");
    ASSERT_TRUE(web);
    // User and port are left out of host() yet kept in absoluteString().
    EXPECT_EQ(web->host(), "example.com");
    EXPECT_EQ(web->query(), "q=1");
    EXPECT_EQ(web->fragment(), "top");
    EXPECT_FALSE(web->isFileURL());
    EXPECT_EQ(web->absoluteString(), "https://user@example.com:8080/a?q=1#top");
}

TEST(URLTest, PathComponents) {
    URL file = URL::fileURLWithPath("/a/b c/archive.tar.gz");
    EXPECT_EQ(file.lastPathComponent(), "archive.tar.gz");
    EXPECT_EQ(file.pathExtension(), "gz");
    // Only the last extension goes, so archive.tar.gz keeps .tar.
    EXPECT_EQ(file.deletingPathExtension().path(), "/a/b c/archive.tar");
    EXPECT_EQ(file.deletingLastPathComponent().path(), "/a/b c");
    // The component is taken as plain path text, so its percent sign and # stay as they are.
    EXPECT_EQ(file.deletingLastPathComponent().appendingPathComponent("50% #1").path(), "/a/b c/50% #1");

    struct Case {
        const char* path;
        const char* last;
        const char* extension;
        const char* parent;
    };
    // The root is its own last component and parent. A trailing slash does not count as an empty
    // component, and neither a leading dot, as in .profile, nor a final dot makes an extension.
    const Case cases[] = {
        {"/", "/", "", "/"},          {"", "", "", ""},
        {"/a", "a", "", "/"},         {"/dir/", "dir", "", "/"},
        {"/x/.profile", ".profile", "", "/x"},
        {"/x/name.", "name.", "", "/x"},
        {"/x/Photos.photoslibrary/", "Photos.photoslibrary", "photoslibrary", "/x"},
        {"rel/y.txt", "y.txt", "txt", "rel"},
    };
    for (const Case& c : cases) {
        URL url = URL::fileURLWithPath(c.path);
        EXPECT_EQ(url.lastPathComponent(), c.last) << c.path;
        EXPECT_EQ(url.pathExtension(), c.extension) << c.path;
        EXPECT_EQ(url.deletingLastPathComponent().path(), c.parent) << c.path;
    }
    // The existing trailing slash serves as the separator, so no second one is added.
    EXPECT_EQ(URL::fileURLWithPath("/dir/").appendingPathComponent("f").path(), "/dir/f");
    // The extension goes from before the trailing slash, which stays.
    EXPECT_EQ(URL::fileURLWithPath("/p/Photos.photoslibrary/").deletingPathExtension().path(), "/p/Photos/");
}

TEST(URLTest, EqualityAndHashFollowTheAbsoluteString) {
    auto parsed = URL::fromString("file:///tmp/a%20b");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, URL::fileURLWithPath("/tmp/a b"));
    EXPECT_EQ(parsed->hash(), URL::fileURLWithPath("/tmp/a b").hash());
    // A trailing slash makes a different URL, although both could name the same folder.
    EXPECT_FALSE(URL::fileURLWithPath("/tmp/a") == URL::fileURLWithPath("/tmp/a/"));
    // The first two are equal and hash alike, so three insertions leave two members.
    std::unordered_set<URL> set{URL::fileURLWithPath("/x"), *URL::fromString("file:///x"), URL::fileURLWithPath("/y")};
    EXPECT_EQ(set.size(), 2u);
}

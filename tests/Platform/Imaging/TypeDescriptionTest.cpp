/*
 * Checks the wording that td::read gives for a MIME type against what the shared type database on
 * the running machine holds, so the expected strings depend on that installed database. The first
 * tests call read with explicit languages and with hostile type names. The last one takes Qt's own
 * verdict on a file name, words it through read in the session's languages, and demands the same
 * text from the calls that take no language.
 */
#include "Platform/Imaging/TypeDescription.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QMimeDatabase>

#include <random>

#include "tests/Support/TempDir.h"

namespace td = platform::typeDescription;

namespace {

// ofFileName, ofFolder and ofSymbolicLink take no languages, so their answers can only be compared
// with read when it is handed the session's own list, in the same order of preference.
std::vector<std::string> sessionLanguages() {
    std::vector<std::string> tags;
    for (const QString& tag : QLocale::system().uiLanguages()) tags.push_back(tag.toStdString());
    return tags;
}

}  // namespace

TEST(TypeDescription, TakesTheFirstLanguageTheDatabaseWordsTheTypeIn) {
    // The list is tried in order, and a language without wording is passed over: "tlh" yields to
    // "fr-FR", which is met by the plain French text. English counts as a match, so {"en-US",
    // "ja"} stays English although Japanese exists. With no match or no languages the English
    // wording is the fallback, while an unknown or malformed type gives an empty string.
    const std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> cases = {
        {"application/pdf", {"ja-JP", "ja-Jpan-JP", "ja"}, "PDF ドキュメント"},
        {"application/pdf", {"zh-TW", "zh-Hant-TW"}, "PDF 文件"},
        {"application/pdf", {"zh-Hant"}, "PDF 文件"},
        {"application/pdf", {"de_DE"}, "PDF-Dokument"},
        {"application/pdf", {"tlh", "fr-FR"}, "document PDF"},
        {"application/pdf", {"en-US", "ja"}, "PDF document"},
        {"application/pdf", {"C"}, "PDF document"},
        {"application/pdf", {"tlh"}, "PDF document"},
        {"application/pdf", {}, "PDF document"},
        {"inode/directory", {"es"}, "carpeta"},
        {"image/png", {"ja"}, "PNG 画像"},
        {"application/x-no-such-type", {"en"}, ""},
        {"not a type", {"en"}, ""},
    };
    for (const auto& [type, languages, expected] : cases)
        EXPECT_EQ(td::read(type, languages), expected) << type << " " << (languages.empty() ? "" : languages.front());
}

// A type name never becomes a way out of the database's folders.
TEST(TypeDescription, ATypeNameThatClimbsOutOfTheDatabaseReadsNothing) {
    // The planted file really exists and is well formed, so a type name that did reach it would
    // return "planted" rather than fail for want of a file.
    testsupport::TempDir dir;
    dir.write("planted.xml", "<?xml version=\"1.0\"?><mime-type type=\"a/b\"><comment>planted</comment></mime-type>");
    // The prefixes below already end in a slash. Extra ".." steps at the root stay at the root, so
    // the climb need not match the database's depth exactly.
    const std::string planted = (dir / "planted").substr(1);  // from the root, without its slash
    for (const std::string& type : std::vector<std::string>{"../../../../../../../../" + planted,
                                                            "inode/../../../../../../../../" + planted, "/" + planted,
                                                            "inode/..", "../inode/directory"})
        EXPECT_EQ(td::read(type, {"en"}), "") << type;
}

// Names whose type only their end decides share one look-up; every answer must still be the one
// the database gives the whole name, for names a plain suffix rule does not decide too.
TEST(TypeDescription, AgreesWithTheDatabaseForEveryName) {
    // Some stems are not valid UTF-8, such as the lone \xFF, because a file name may hold any
    // bytes. The empty stem leaves the tail as the whole name, as in ".pdf".
    const std::vector<std::string> stems = {"a", "Makefile", "makefile", "README", "core", "x.y", "photo.2023",
                                            "caf\xC3\xA9", "\xF0\x9F\x98\x80", "\xE2\x84\xAA", "\xC4\xB0", "\xFF", "f-\xC3\x28\xA0", "\xED\xA0\x80", "\xF0\x9F\x98",
                                            ".hidden", "", "COPYING", "CMakeLists", "meson", "sconscript"};
    const std::vector<std::string> tails = {"", ".pdf", ".PDF", ".tar.gz", ".gz", ".c", ".C", ".in", "~", ".txt",
                                            ".so.1", ".3", ".xyzzy", ".desktop", ",v", "%", ".build", ".anim1", ".JPG"};
    std::vector<std::string> names;
    for (const auto& stem : stems)
        for (const auto& tail : tails)
            if (!(stem + tail).empty()) names.push_back(stem + tail);
    // And names strung together from the pieces patterns are made of.
    const std::vector<std::string> pieces = {"a", "Z", "7", ".", ".", "~", "gz", "tar", "pdf", "PDF", "c", "C", "so",
                                             "1", "in", "Make", "file", "README", "\xC3\xA9", ",v", "-", "\xFF", "\xF0\x9F\x98\x80", "?"};
    // The fixed seed and the plain remainder below give the same names on each run, so a failure
    // can be repeated.
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        // One to six pieces are joined; "." is listed twice to make names with several suffixes
        // more common.
        for (std::size_t count = 1 + random() % 6; count > 0; --count) name += pieces[random() % pieces.size()];
        names.push_back(name);
    }
    const std::vector<std::string> languages = sessionLanguages();
    // The second pass asks for every name again, so an answer remembered from the first pass is
    // checked as well as a fresh one.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& name : names) {
            // MatchExtension decides by the name alone, so none of these files has to exist.
            const QString type =
                QMimeDatabase().mimeTypeForFile(QString::fromStdString(name), QMimeDatabase::MatchExtension).name();
            EXPECT_EQ(td::ofFileName(name), td::read(type.toStdString(), languages)) << name;
        }
    // Compares addresses, not text: both names must lead to the one stored string, whatever stands
    // before the last suffix.
    EXPECT_EQ(&td::ofFileName("one.pdf"), &td::ofFileName("other.PDF.pdf"));
    EXPECT_EQ(td::ofFolder(), td::read("inode/directory", languages));
    EXPECT_EQ(td::ofSymbolicLink(), td::read("inode/symlink", languages));
}

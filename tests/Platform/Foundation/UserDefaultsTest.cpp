/*
 * Checks a settings store that keeps one property list file per domain. The tests set up a
 * temporary folder and redirected places before building any UserDefaults, then confirm results
 * through the same object, a second object on the same domain, or the file itself. Registered
 * defaults, a blocked folder and an unreadable file cover the cases where the answer and the disk
 * differ. The last case needs an ordinary user, so a helper forks and drops root when necessary.
 */
#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"

#include "tests/Platform/Foundation/TestHelpers.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

using platform::PlistValue;
using platform::UserDefaults;

TEST(UserDefaultsTest, PersistsPerDomainUnderPreferences) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    UserDefaults defaults("com.example.test");
    EXPECT_EQ(defaults.filePath(), platform::Locations::preferences() + "/com.example.test.plist");
    EXPECT_FALSE(defaults.object("velmoraNHasLaunchedOnce"));
    EXPECT_FALSE(defaults.boolForKey("velmoraNHasLaunchedOnce"));

    EXPECT_TRUE(defaults.set("velmoraNHasLaunchedOnce", true));
    EXPECT_TRUE(defaults.set("HelperTool", "1.0.0"));
    EXPECT_TRUE(defaults.set("count", 5));
    EXPECT_TRUE(defaults.set("ratio", 0.25));

    // A second object on the same domain has to find the values through what the first one stored.
    UserDefaults again("com.example.test");
    EXPECT_TRUE(again.boolForKey("velmoraNHasLaunchedOnce"));
    EXPECT_EQ(again.stringForKey("HelperTool"), "1.0.0");
    EXPECT_EQ(again.integerForKey("count"), 5);
    // An integer also answers as a double, but 0.25 answers 0 as an integer, and a number does not
    // answer as a string.
    EXPECT_EQ(again.doubleForKey("count"), 5.0);
    EXPECT_EQ(again.doubleForKey("ratio"), 0.25);
    EXPECT_EQ(again.integerForKey("ratio"), 0);
    EXPECT_FALSE(again.stringForKey("count"));
    auto onDisk = platform::PropertyList::readFile(defaults.filePath());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->find("count")->asInteger(), 5);

    // A change by another writer is seen, and writing keeps the other writer's keys.
    EXPECT_TRUE(again.removeObject("count"));
    EXPECT_TRUE(again.set("fromOther", "x"));
    EXPECT_FALSE(defaults.object("count"));
    // This object last wrote before fromOther existed; writing back only what it knew then would
    // lose that key.
    EXPECT_TRUE(defaults.set("mine", 1));
    EXPECT_EQ(again.stringForKey("fromOther"), "x");
    EXPECT_EQ(again.integerForKey("mine"), 1);
    EXPECT_EQ(UserDefaults("other.domain").object("mine"), std::nullopt);
}

TEST(UserDefaultsTest, RegisteredDefaultsAnswerButAreNotWritten) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    UserDefaults defaults("com.example.registered");
    defaults.registerDefaults({{"SweeporaSwitchLanguageService", "en"}, {"limit", 10}});
    EXPECT_EQ(defaults.stringForKey("SweeporaSwitchLanguageService"), "en");
    // A set value hides the registered one: limit goes from 10 to 20 and back to 10 once the set
    // value is removed.
    EXPECT_TRUE(defaults.set("limit", 20));
    EXPECT_EQ(defaults.integerForKey("limit"), 20);
    EXPECT_TRUE(defaults.removeObject("limit"));
    EXPECT_EQ(defaults.integerForKey("limit"), 10);
    auto onDisk = platform::PropertyList::readFile(defaults.filePath());
    ASSERT_TRUE(onDisk);
    // The file exists because of the set and the removal, but neither the registered language nor
    // the registered limit has reached it.
    EXPECT_TRUE(onDisk->asDictionary()->empty());
}

TEST(UserDefaultsTest, UnwritableFolderFailsButKeepsTheValue) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    // A regular file in the folder's place makes the write fail even for root, whom permission
    // bits would not stop.
    dir.write("home/" + platform::Locations::userName() + "/.config", "a file where the folder should be");
    UserDefaults defaults("com.example.blocked");
    EXPECT_FALSE(defaults.set("key", 1));
    // The failed write is reported, yet this object still answers with the new value.
    EXPECT_EQ(defaults.integerForKey("key"), 1);
}

// What went wrong in `body`, run by a person rather than root, who reads every file: in a child of
// a throwaway uid when the test runs as root.
std::string wrongAsAPerson(const std::string& home, const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    constexpr uid_t person = 65534;
    // The child must own the tree to write and chmod in it. lchown changes a link itself rather
    // than its target, and the iterator does not list home, which therefore needs its own call.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) ::lchown(entry.path().c_str(), person, person);
    ::lchown(home.c_str(), person, person);
    // After the fork the child works on its own copy of memory, so its text can only come back
    // through the pipe.
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // Groups and gid go first, because after setuid the process no longer has the right to
        // change them.
        const std::string wrong = ::setgroups(0, nullptr) == 0 && ::setgid(person) == 0 && ::setuid(person) == 0
                                      ? body()
                                      : "could not become a person";
        // An incomplete write becomes exit status 1, so the parent does not take a cut-off text
        // for the whole.
        const bool told = ::write(pipe[1], wrong.data(), wrong.size()) == static_cast<ssize_t>(wrong.size());
        ::_exit(told ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string wrong;
    char buffer[256];
    // The loop ends once no write end is open, which is why the parent closed its own first.
    // Reading before waitpid keeps a child with much to say from blocking on a full pipe.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash or nonzero exit adds a prefix, so an empty answer means the body ran to its end and
    // found nothing wrong.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? wrong : "the child failed: " + wrong;
}

// A settings file its owner cannot read (its mode taken away, as a person may) is written over by
// no change, neither a set nor a removal; once it can be read it is read again, though it looks
// as it did, and holds what it held.
TEST(UserDefaultsTest, AFileThatCouldNotBeReadIsNeverWrittenOverAndIsReadAgain) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    // Problems are gathered as text because a failed EXPECT in the forked child would not be
    // recorded in the parent.
    const std::string wrong = wrongAsAPerson(dir.path(), [] {
        UserDefaults defaults("com.example.unreadable");
        if (!defaults.set("kept", 1)) return std::string("the first write failed");
        const std::string file = defaults.filePath();
        std::string wrong;
        if (::chmod(file.c_str(), 0) != 0) return std::string("no chmod");
        // The value 1 set earlier is not answered from memory while the file is unreadable: the
        // read gives 0 and readError() is set.
        if (defaults.integerForKey("kept") != 0 || !defaults.readError()) wrong += "read unreadable; ";
        if (defaults.set("new", 2)) wrong += "set written over it; ";
        if (defaults.removeObject("kept")) wrong += "removal written over it; ";
        // A fresh object has never seen the contents, so its write would replace kept with other
        // alone.
        if (UserDefaults("com.example.unreadable").set("other", 3)) wrong += "another's set written over it; ";
        if (::chmod(file.c_str(), 0600) != 0) return std::string("no chmod back");
        // chmod leaves size and modification time as they were, so a check of those two alone
        // would not prompt another read.
        if (defaults.integerForKey("kept") != 1 || defaults.readError()) wrong += "not read again; ";
        // The refused values must not turn up later either, in the object or through the file.
        if (defaults.object("new") || defaults.object("other")) wrong += "a refused value written; ";
        return wrong;
    });
    EXPECT_EQ(wrong, "");
}

/*
 * Checks where the program looks for the user's and the system's folders. Without a root override,
 * the home folder comes from the user database and the XDG variables are respected. With
 * SWEEPORA_ROOT set, places move below that root, so tests can work on a private tree. The
 * environment belongs to the whole process, so each change is made through a scoped object that
 * must outlive the checks depending on it.
 */
#include "Platform/Foundation/Locations.h"

#include "tests/Platform/Foundation/TestHelpers.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <pwd.h>

using foundationtest::ScopedEnvironment;
using platform::Locations;

TEST(LocationsTest, HomeComesFromTheUserDatabaseNotTheEnvironment) {
    // No value means the variable is unset, so a root set outside the test cannot redirect these
    // checks.
    ScopedEnvironment root("SWEEPORA_ROOT", std::nullopt);
    ScopedEnvironment home("HOME", "/somewhere/else");
    // The trailing slash is dropped in the answer, so joining a name to it gives a single slash.
    ScopedEnvironment cache("XDG_CACHE_HOME", "/xdg/cache/");
    // A relative path is ignored, and the default .config below the home folder is used instead.
    ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/config");
    passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Locations::userName(), entry->pw_name);
    EXPECT_EQ(Locations::home(), entry->pw_dir);
    EXPECT_EQ(Locations::caches(), "/xdg/cache");
    EXPECT_EQ(Locations::preferences(), std::string(entry->pw_dir) + "/.config");
    EXPECT_EQ(Locations::fstab(), "/etc/fstab");
    EXPECT_EQ(Locations::systemApplications(), "/usr/share/applications");
    EXPECT_EQ(Locations::root(), "");
}

TEST(LocationsTest, RootRedirectsEveryPlace) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    // Set on purpose to show that the redirection wins: caches still ends up below the redirected
    // home.
    ScopedEnvironment cache("XDG_CACHE_HOME", "/xdg/cache");
    const std::string login = Locations::userName();
    const std::string home = dir.path() + "/home/" + login;
    EXPECT_EQ(Locations::home(), home);
    EXPECT_EQ(Locations::caches(), home + "/.cache");
    EXPECT_EQ(Locations::applicationSupport(), home + "/.local/share");
    EXPECT_EQ(Locations::preferences(), home + "/.config");
    EXPECT_EQ(Locations::logs(), home + "/.local/state");
    EXPECT_EQ(Locations::trash(), home + "/.local/share/Trash");
    EXPECT_EQ(Locations::pictures(), home + "/Pictures");
    EXPECT_EQ(Locations::fstab(), dir.path() + "/etc/fstab");
    EXPECT_EQ(Locations::temporary(), dir.path() + "/tmp");
    // The order counts here: the system's folder comes first, then the user's.
    EXPECT_EQ(Locations::applications(),
              (std::vector<std::string>{dir.path() + "/usr/share/applications", home + "/.local/share/applications"}));
    EXPECT_EQ(Locations::volumes(), (std::vector<std::string>{dir.path() + "/media/" + login, dir.path() + "/mnt"}));
    EXPECT_EQ(Locations::helperSocketFolder(), dir.path() + "/run/privileged-helper-tools");
    EXPECT_EQ(Locations::named("trash"), Locations::trash());
    EXPECT_EQ(Locations::named("deviceBackups"), home + "/.local/share/MobileSync/Backup");
    // An unknown name gives no value rather than an empty path.
    EXPECT_FALSE(Locations::named("nowhere"));
}

TEST(LocationsTest, UserFoldersComeFromUserDirs) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    // Written below the redirected home, which is where the lookup reads it from.
    dir.write("home/" + Locations::userName() + "/.config/user-dirs.dirs",
              "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOWNLOAD_DIR=\"/data/dl\"\n");
    // $HOME in the file stands for the redirected home. An absolute path is taken as written,
    // without the root in front, and a folder the file does not mention keeps its default name.
    EXPECT_EQ(Locations::pictures(), Locations::home() + "/Bilder");
    EXPECT_EQ(Locations::downloads(), "/data/dl");
    EXPECT_EQ(Locations::documents(), Locations::home() + "/Documents");
}

TEST(LocationsTest, ATestsRedirectionEndsWithItsScope) {
    // Runs once with the variable unset and once with an outer value, as both have to come back
    // when the inner redirection ends.
    for (const std::optional<std::string>& before :
         {std::optional<std::string>{}, std::optional<std::string>{"/outer"}}) {
        ScopedEnvironment outer("SWEEPORA_ROOT", before);
        {
            testsupport::RedirectedPlaces places("/inner");
            EXPECT_EQ(Locations::root(), "/inner");
        }
        EXPECT_EQ(Locations::root(), before.value_or(""));
    }
}

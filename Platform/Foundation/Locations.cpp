/*
 * Works out where the user's and the system's folders are, from the environment, the user database
 * and the user-dirs.dirs file. When a root is set, system places and the home folder are moved
 * below it, and the XDG place settings and TMPDIR are ignored. Most places are built from a few
 * basic ones, so a change to home, applicationSupport or preferences moves everything derived from
 * them. Paths are computed anew at each call, and nothing here checks that they exist or creates
 * them.
 */
#include "Platform/Foundation/Locations.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// A variable that is unset, empty or relative counts as not set. Trailing slashes go, so "/data//"
// gives "/data", while "/" stays as it is.
std::optional<std::string> absoluteSetting(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    std::string text = value;
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

struct Account {
    std::string name;
    std::string home;
};

// Looks up the real user id, not the effective one that Credentials uses.
Account currentAccount() {
    uid_t uid = getuid();
    std::vector<char> buffer(16384);
    // The strings in `entry` point into `buffer`, so they are copied into the Account before the
    // buffer goes.
    passwd entry {};
    passwd* found = nullptr;
    // The call also returns 0 when there is no such user, and only `found` tells the difference. A
    // record too large for the buffer is an error and takes the fallback below. A home that is not
    // absolute is replaced by "/".
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return {found->pw_name, found->pw_dir && found->pw_dir[0] == '/' ? found->pw_dir : "/"};
    // No entry in the user database (a bare container user): the number stands for the name.
    return {std::to_string(uid), absoluteSetting("HOME").value_or("/")};
}

// A per-user XDG place: the setting when allowed and absolute, otherwise its default below home.
std::string xdgPlace(const char* setting, const char* defaultBelowHome) {
    // With XDG_CACHE_HOME=/x and no root, caches are in /x; with the root /r and the user ann they
    // are in /r/home/ann/.cache, whatever the variable says.
    if (Locations::root().empty())
        if (auto value = absoluteSetting(setting)) return *value;
    return path::join(Locations::home(), defaultBelowHome);
}

// A user folder from user-dirs.dirs (XDG_PICTURES_DIR="$HOME/Pictures"), else home/<fallback>.
std::string userDirectory(const std::string& key, const char* fallback) {
    std::string home = Locations::home();
    // The file is looked for in preferences(), so it follows XDG_CONFIG_HOME. When it cannot be
    // read, the fallback is used.
    if (auto text = FileManager::contentsOfFile(path::join(Locations::preferences(), "user-dirs.dirs"))) {
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            // The line must be exactly KEY="value", with no indentation and nothing after the
            // closing quote. The length check keeps a lone opening quote from being taken for the
            // closing one as well.
            if (!line.starts_with(key + "=\"") || line.size() < key.size() + 3 || line.back() != '"') continue;
            // Skips the key and the two characters =" and drops the last quote: for
            // XDG_PICTURES_DIR="$HOME/Pictures", 33 characters with a key of 16, it takes 14
            // characters from position 18.
            std::string value = line.substr(key.size() + 2, line.size() - key.size() - 3);
            // The first line with a usable value wins. Any other form, a bare $HOME included, is
            // passed over and the search goes on.
            if (value.starts_with("$HOME/")) return path::join(home, value.substr(6));
            if (value.starts_with("/")) return value;
        }
    }
    return path::join(home, fallback);
}

}  // namespace

// An empty result means that no root is set, which is what the callers test for.
std::string Locations::root() {
    return absoluteSetting("SWEEPORA_ROOT").value_or("");
}

// Joins by plain concatenation, so the argument must begin with a slash: the root /r and
// /etc/fstab give /r/etc/fstab.
std::string Locations::systemPath(std::string_view absolutePath) {
    std::string prefix = root();
    // A root of "/" would only double the slash, so the path is returned unchanged. It still
    // counts as a set root for home() and the XDG places.
    if (prefix.empty() || prefix == "/") return std::string(absolutePath);
    return prefix + std::string(absolutePath);
}

std::string Locations::userName() { return currentAccount().name; }

// Under a root the home recorded for the account is not used: the folder is /home/<name> for every
// user, the superuser included.
std::string Locations::home() {
    Account account = currentAccount();
    if (root().empty()) return account.home;
    return systemPath("/home/" + account.name);
}

// These four are the bases of the XDG layout; the places below that join onto them follow their
// settings without reading any variable themselves.
std::string Locations::caches() { return xdgPlace("XDG_CACHE_HOME", ".cache"); }
std::string Locations::applicationSupport() { return xdgPlace("XDG_DATA_HOME", ".local/share"); }
std::string Locations::preferences() { return xdgPlace("XDG_CONFIG_HOME", ".config"); }
std::string Locations::logs() { return xdgPlace("XDG_STATE_HOME", ".local/state"); }
std::string Locations::trash() { return path::join(applicationSupport(), "Trash"); }
std::string Locations::pictures() { return userDirectory("XDG_PICTURES_DIR", "Pictures"); }
std::string Locations::documents() { return userDirectory("XDG_DOCUMENTS_DIR", "Documents"); }
std::string Locations::downloads() { return userDirectory("XDG_DOWNLOAD_DIR", "Downloads"); }
std::string Locations::userApplications() { return path::join(applicationSupport(), "applications"); }
std::string Locations::autostart() { return path::join(preferences(), "autostart"); }
std::string Locations::flatpakData() { return path::join(home(), ".var/app"); }
std::vector<std::string> Locations::userIcons() {
    // The second folder hangs on home alone and does not move with XDG_DATA_HOME.
    return {path::join(applicationSupport(), "icons"), path::join(home(), ".icons")};
}
std::vector<std::string> Locations::applicationFolders() {
    return {systemPath("/opt"), path::join(home(), "Applications")};
}

// The first two follow XDG_CONFIG_HOME through preferences(), while the Firefox folder depends on
// home only.
std::string Locations::chromeData() { return path::join(preferences(), "google-chrome"); }
std::string Locations::chromiumData() { return path::join(preferences(), "chromium"); }
std::string Locations::firefoxData() { return path::join(home(), ".mozilla/firefox"); }
std::string Locations::safariData() { return path::join(applicationSupport(), "Safari"); }
std::string Locations::mailData() { return path::join(home(), ".thunderbird"); }
std::string Locations::deviceBackups() { return path::join(applicationSupport(), "MobileSync/Backup"); }

std::string Locations::systemApplications() { return systemPath("/usr/share/applications"); }
// The system's folder comes first, the user's second.
std::vector<std::string> Locations::applications() { return {systemApplications(), userApplications()}; }
std::vector<std::string> Locations::volumes() { return {systemPath("/media/" + userName()), systemPath("/mnt")}; }
std::string Locations::systemCaches() { return systemPath("/var/cache"); }
std::string Locations::systemAutostart() { return systemPath("/etc/xdg/autostart"); }
std::string Locations::packageFileLists() { return systemPath("/var/lib/dpkg/info"); }
std::string Locations::systemLogs() { return systemPath("/var/log"); }
std::string Locations::fstab() { return systemPath("/etc/fstab"); }
std::string Locations::ntfsMountPoint() { return systemPath("/mnt/NTFS"); }

// TMPDIR is heeded only without a root, so that a root's temporary files stay below it.
std::string Locations::temporary() {
    if (!root().empty()) return systemPath("/tmp");
    return absoluteSetting("TMPDIR").value_or("/tmp");
}

// From here down to the runtime units, only the root moves a place; the user's XDG settings have
// no part in it.
std::string Locations::privilegedHelperTools() { return systemPath("/usr/local/libexec/privileged-helper-tools"); }
std::string Locations::launchDaemons() { return systemPath("/usr/local/etc/launch-daemons"); }
std::string Locations::helperSocketFolder() { return systemPath("/run/privileged-helper-tools"); }
std::string Locations::ntfsMountRecords() { return systemPath("/run/sweepora-ntfs-mounts"); }
std::string Locations::systemdUnits() { return systemPath("/etc/systemd/system"); }
std::string Locations::systemdRuntime() { return systemPath("/run/systemd/system"); }

// Finds a place by its exact, case-sensitive name. The table holds functions, not paths, so
// although it is built once, a look-up sees the current environment. Its keys view string
// literals, which live as long as the program. Places that consist of several folders, such as
// volumes, have no entry, because an entry must give a single path.
std::optional<std::string> Locations::named(std::string_view name) {
    static const std::map<std::string_view, std::function<std::string()>> places = {
        {"home", home},
        {"caches", caches},
        {"applicationSupport", applicationSupport},
        {"preferences", preferences},
        {"logs", logs},
        {"trash", trash},
        {"pictures", pictures},
        {"documents", documents},
        {"downloads", downloads},
        {"userApplications", userApplications},
        {"autostart", autostart},
        {"flatpakData", flatpakData},
        {"chromeData", chromeData},
        {"chromiumData", chromiumData},
        {"firefoxData", firefoxData},
        {"safariData", safariData},
        {"mailData", mailData},
        {"deviceBackups", deviceBackups},
        {"systemApplications", systemApplications},
        {"systemCaches", systemCaches},
        {"systemAutostart", systemAutostart},
        {"packageFileLists", packageFileLists},
        {"systemLogs", systemLogs},
        {"fstab", fstab},
        {"ntfsMountPoint", ntfsMountPoint},
        {"temporary", temporary},
        {"privilegedHelperTools", privilegedHelperTools},
        {"launchDaemons", launchDaemons},
        {"helperSocketFolder", helperSocketFolder},
        {"ntfsMountRecords", ntfsMountRecords},
        {"systemdUnits", systemdUnits},
        {"systemdRuntime", systemdRuntime},
    };
    auto it = places.find(name);
    if (it == places.end()) return std::nullopt;
    // The path is computed only now, and only for the place asked for.
    return it->second();
}

}  // namespace platform

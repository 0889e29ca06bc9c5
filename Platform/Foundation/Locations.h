#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every named place the system reads or writes, as absolute paths without a trailing slash.
//
// Normal rule: the home folder is the current user's home folder from the user database (not
// $HOME, not "/Users/" + login); the per-user places follow the XDG base-directory settings when they
// hold an absolute path (XDG_CACHE_HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME) and their
// standard defaults below home otherwise; pictures, documents and downloads come from
// <preferences>/user-dirs.dirs, defaulting to ~/Pictures, ~/Documents, ~/Downloads; system places
// are at their standard paths.
//
// Test rule: when the environment setting SWEEPORA_ROOT holds an absolute path R, home becomes
// R/home/<login>, the XDG settings are ignored (every per-user place takes its default below that
// home), every system place P becomes R + P (R/etc/fstab, R/usr/share/applications, R/media/<login>),
// and temporary becomes R/tmp. Nothing is created; callers create what they write into.
//
// Every place is computed afresh on each call, so a test may change the environment between calls.
class Locations {
public:
    static std::string userName();      // login name of the current user
    static std::string home();

    // Per-user places.
    static std::string caches();              // ~/.cache
    static std::string applicationSupport();  // ~/.local/share
    static std::string preferences();         // ~/.config (user defaults live here)
    static std::string logs();                // ~/.local/state
    static std::string trash();               // <applicationSupport>/Trash, holding files/ and info/
    static std::string pictures();
    static std::string documents();
    static std::string downloads();
    static std::string userApplications();    // <applicationSupport>/applications
    static std::string autostart();           // <preferences>/autostart
    static std::string flatpakData();         // ~/.var/app, each Flatpak application's own folder
    static std::vector<std::string> userIcons();  // <applicationSupport>/icons, ~/.icons
    // Folders where applications installed by hand lie at the top level: /opt, ~/Applications.
    static std::vector<std::string> applicationFolders();

    // Browser profile folders, mail data and device backups of the current user.
    static std::string chromeData();          // ~/.config/google-chrome
    static std::string chromiumData();        // ~/.config/chromium
    static std::string firefoxData();         // ~/.mozilla/firefox
    static std::string safariData();          // <applicationSupport>/Safari (no such browser here)
    static std::string mailData();            // ~/.thunderbird
    static std::string deviceBackups();       // <applicationSupport>/MobileSync/Backup

    // System places.
    static std::string systemApplications();  // /usr/share/applications
    static std::vector<std::string> applications();  // system then user application entries
    static std::vector<std::string> volumes();       // /media/<login>, /mnt
    static std::string systemCaches();        // /var/cache
    static std::string systemAutostart();     // /etc/xdg/autostart
    static std::string packageFileLists();    // /var/lib/dpkg/info, the *.list files of installed packages
    static std::string systemLogs();          // /var/log
    static std::string fstab();               // /etc/fstab
    static std::string ntfsMountPoint();      // /mnt/NTFS
    static std::string temporary();           // $TMPDIR when absolute, else /tmp

    // Install folders of the privileged helper and the folder of its socket (root-owned).
    static std::string privilegedHelperTools();  // /usr/local/libexec/privileged-helper-tools
    static std::string launchDaemons();          // /usr/local/etc/launch-daemons
    static std::string helperSocketFolder();     // /run/privileged-helper-tools
    static std::string ntfsMountRecords();       // /run/sweepora-ntfs-mounts, the NTFS mounts the helper made
    static std::string systemdUnits();           // /etc/systemd/system, where the helper's units go
    static std::string systemdRuntime();         // /run/systemd/system, present where systemd runs

    // The redirect root (SWEEPORA_ROOT), empty when places are not redirected.
    static std::string root();
    // An absolute system path as seen through the redirect root.
    static std::string systemPath(std::string_view absolutePath);

    // A place by the name of its accessor ("home", "caches", "trash", "fstab"...); nothing for an
    // unknown name or for the list-valued places.
    static std::optional<std::string> named(std::string_view name);
};

}  // namespace platform

/*
 * Turns an application's path into the set of files it would leave behind, by handing a list of
 * search folders to LeftoverSearch and taking out what PackageFiles reports as owned by the
 * package manager. The two public matching functions differ only in the folder list they pass to
 * the shared helper. The Chrome list takes another route: it tests fixed paths for existence and
 * does no ownership check, so its caller has to do that. Nothing is kept between calls except the
 * constant list of names.
 */
#include "App/Service/Uninstaller/UninstallFolderInfo.h"

#include "App/Service/Uninstaller/PackageFiles.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::UninstallFolderInfo {

namespace {

using L = platform::Locations;

// An `appName` is joined to `appPath` before reading; without one, `appPath` must itself be the
// application. Each call builds its own LeftoverSearch, so a caller with many applications does
// better to share one search, as groupApplications does.
std::set<std::string> match(const std::vector<SearchFolder>& folders, const std::string& appPath,
                            const std::optional<std::string>& appName) {
    const auto application = InstalledApplication::read(appName ? platform::path::join(appPath, *appName) : appPath);
    if (!application) return {};
    auto found = LeftoverSearch(folders).leftoversOf(*application);
    // ownedAmong returns a set of its own, so erasing from `found` here does not disturb the loop.
    for (const auto& owned : PackageFiles::ownedAmong(found)) found.erase(owned);
    return found;
}

}  // namespace

// Built on the first call and alive until the program ends, so callers may keep the reference.
// Entries are whole file names with their extension, since the uninstaller compares them for
// equality with a path's last component.
const std::vector<std::string>& BLACK_LIST() {
    static const std::vector<std::string> list{"Xcode.app",
                                               "iBook.app",
                                               "iMovie.app",
                                               "App Store.app",
                                               "iBooks.app",
                                               "Mail.app",
                                               "Photos.photoslibrary",
                                               "Messages.app",
                                               "Calendar.app",
                                               "FaceTime.app",
                                               "Notes.app",
                                               "Contacts.app",
                                               "System Preferences.app",
                                               "Font Book.app",
                                               "Dictionary.app",
                                               "Calculator.app",
                                               "Siri.app",
                                               "Automator.app",
                                               "Chess.app",
                                               "Photo Booth.app",
                                               "QuickTime Player.app",
                                               "Preview.app",
                                               "iTunes.app",
                                               "Safari.app",
                                               "Dashboard.app",
                                               "DVD Player.app",
                                               "Image Capture.app",
                                               "Launchpad.app",
                                               "Maps.app",
                                               "Mission Control.app",
                                               "Time Machine.app",
                                               "TextEdit.app",
                                               "Stickies.app",
                                               "Reminders.app",
                                               "Utilities",
                                               "Photos.app",
                                               "Game Center.app"};
    return list;
}

// Extends the regular list, so a folder added there is searched by both variants.
std::vector<SearchFolder> getLibraryPaths() {
    auto folders = getRegualrLibraryPaths();
    folders.push_back({L::systemAutostart(), SearchFolder::Test::names});
    return folders;
}

std::vector<SearchFolder> getRegualrLibraryPaths() {
    using T = SearchFolder::Test;
    // The desktop entries folder alone is tested by the program an entry starts; the other folders
    // are matched by name.
    return {{L::preferences(), T::names},
            {L::applicationSupport(), T::names},
            {L::caches(), T::names},
            {L::logs(), T::names},
            {L::autostart(), T::names},
            {L::flatpakData(), T::names},
            {L::userApplications(), T::desktopEntries}};
}

std::set<std::string> matchAppInfoList(const std::string& appPath, const std::optional<std::string>& appName) {
    return match(getLibraryPaths(), appPath, appName);
}

std::set<std::string> matchRegularAppInfoList(const std::string& appPath, const std::optional<std::string>& appName) {
    return match(getRegualrLibraryPaths(), appPath, appName);
}

// A path without resource values is left out, so the result holds between zero and four paths:
// settings, cache, desktop entry, autostart entry, in that order.
std::vector<std::string> getChromeInfoList() {
    std::vector<std::string> found;
    for (const auto& candidate :
         {platform::path::join(L::preferences(), "google-chrome"), platform::path::join(L::caches(), "google-chrome"),
          platform::path::join(L::userApplications(), "google-chrome.desktop"),
          platform::path::join(L::autostart(), "google-chrome.desktop")})
        if (platform::FileManager::resourceValues(candidate)) found.push_back(candidate);
    return found;
}

}  // namespace sweepora::UninstallFolderInfo

#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/Service/Uninstaller/LeftoverSearch.h"

namespace sweepora::UninstallFolderInfo {

// File names that come with the system and are never offered (the list the uninstaller has always
// kept, in its order).
const std::vector<std::string>& BLACK_LIST();

// The folders searched for leftovers, each one level deep. This desktop has no Library folders,
// launch agents or preference panes: an application leaves its files in the folders of the XDG
// base directories and its autostart and desktop entries. The full search: the user's settings,
// data, caches and state folders, the user's autostart entries, Flatpak's per-application folders,
// the user's desktop entries (matched by the program they start) and the machine's autostart
// entries. The regular search leaves the machine's folder out.
std::vector<SearchFolder> getLibraryPaths();
std::vector<SearchFolder> getRegualrLibraryPaths();

// The leftovers of the application at `appPath` (or of `appName` inside the folder `appPath`),
// none that the package manager owns; the empty set when no application can be read there.
std::set<std::string> matchAppInfoList(const std::string& appPath, const std::optional<std::string>& appName = {});
std::set<std::string> matchRegularAppInfoList(const std::string& appPath, const std::optional<std::string>& appName = {});

// The Chrome browser's fixed leftovers that exist, in a fixed order.
std::vector<std::string> getChromeInfoList();

}  // namespace sweepora::UninstallFolderInfo

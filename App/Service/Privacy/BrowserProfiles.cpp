#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "App/Service/Privacy/PrivacyInfos.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::PrivacyInfos {

namespace {

bool equalIgnoringASCIICase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// The number of a "Profile N" folder, or nothing for any other name.
std::optional<long> profileNumber(const std::string& name) {
    static const std::string prefix = "Profile ";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    char* end = nullptr;
    long number = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return number;
}

std::optional<BrowserProfiles> chromiumFamily(const std::string& title, const std::string& dataFolder) {
    if (!platform::FileManager::isDirectory(dataFolder)) return std::nullopt;
    return BrowserProfiles{title, "chrome", chromiumProfileFolders(dataFolder)};
}

// The profile folders that profiles.ini lists, in its order.
std::vector<std::string> profilesFromIni(const std::string& dataFolder, const std::string& ini) {
    std::vector<std::string> folders;
    std::istringstream lines(ini);
    std::string line, path;
    bool inProfile = false, relative = true;
    auto finish = [&] {
        if (inProfile && !path.empty()) {
            std::string folder = relative ? platform::path::join(dataFolder, path) : path;
            if (platform::FileManager::isDirectory(folder) &&
                std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        }
        path.clear();
        relative = true;
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            finish();
            inProfile = line.rfind("[Profile", 0) == 0;
        } else if (inProfile && line.rfind("Path=", 0) == 0) {
            path = line.substr(5);
        } else if (inProfile && line.rfind("IsRelative=", 0) == 0) {
            relative = line.substr(11) != "0";
        }
    }
    finish();
    return folders;
}

}  // namespace

std::string findFile(const std::string& folder, const std::string& name) {
    std::string exact = platform::path::join(folder, name);
    if (platform::FileManager::fileExists(exact)) return exact;
    for (const auto& item : platform::FileManager::contentsOfDirectory(folder))
        if (equalIgnoringASCIICase(item, name)) return platform::path::join(folder, item);
    return "";
}

std::vector<std::string> chromiumProfileFolders(const std::string& dataFolder) {
    std::vector<std::pair<long, std::string>> numbered;
    for (const auto& name : platform::FileManager::contentsOfDirectory(dataFolder)) {
        std::string folder = platform::path::join(dataFolder, name);
        if (!platform::FileManager::isDirectory(folder)) continue;
        if (name == "Default")
            numbered.emplace_back(-1, folder);
        else if (auto number = profileNumber(name))
            numbered.emplace_back(*number, folder);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> folders;
    for (auto& entry : numbered) folders.push_back(std::move(entry.second));
    return folders;
}

// Every profile of a browser, not only its first: a clean that left the others would say the
// traces are gone while theirs stay. Linux distributions package Chromium rather than Chrome, so it
// is a browser of its own, read as Chrome is.
std::optional<BrowserProfiles> chromeProfiles() { return chromiumFamily("Chrome", platform::Locations::chromeData()); }
std::optional<BrowserProfiles> chromiumProfiles() {
    return chromiumFamily("Chromium", platform::Locations::chromiumData());
}

// Every profile profiles.ini lists (without one, the folders named ".default"), found afresh at
// each scan and clean: paths kept from the first would miss a profile made since.
std::optional<BrowserProfiles> fireFoxProfiles() {
    std::string dataFolder = platform::Locations::firefoxData();
    std::vector<std::string> folders;
    if (auto ini = platform::FileManager::contentsOfFile(platform::path::join(dataFolder, "profiles.ini")))
        folders = profilesFromIni(dataFolder, *ini);
    else
        for (const auto& name : platform::FileManager::contentsOfDirectory(dataFolder))
            if (name.find(".default") != std::string::npos &&
                platform::FileManager::isDirectory(platform::path::join(dataFolder, name)))
                folders.push_back(platform::path::join(dataFolder, name));
    if (folders.empty()) return std::nullopt;
    return BrowserProfiles{"Firefox", "firefox", std::move(folders)};
}

// Safari does not run on Linux: without its folder there is no category, rather than an empty
// one for a browser that is not there.
std::optional<BrowserProfiles> safariProfile() {
    std::string folder = platform::Locations::safariData();
    if (!platform::FileManager::isDirectory(folder)) return std::nullopt;
    return BrowserProfiles{"Safari", "safari", {folder}};
}

}  // namespace sweepora::PrivacyInfos

#include "App/Service/Maintenance/AutostartOverride.h"

#include <sstream>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::AutostartOverride {

namespace {

constexpr const char* hidingEntry = "[Desktop Entry]\nType=Application\nHidden=true\n";
// A hiding override is a few lines; a file larger than any desktop entry is the user's own, and is
// never read whole.
constexpr std::size_t largestOverride = 256 * 1024;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string overridePath(const std::string& systemEntry) {
    return platform::path::join(platform::Locations::autostart(), platform::path::lastComponent(systemEntry));
}

bool hides(const std::string& systemEntry) {
    const std::string path = overridePath(systemEntry);
    const auto values = platform::FileManager::resourceValues(path);
    if (!values || !values->isRegularFile) return false;
    const auto text = platform::FileManager::contentsOfFile(path, largestOverride + 1);
    if (!text || text->size() > largestOverride) return false;
    std::istringstream lines(*text);
    bool inEntry = false;
    for (std::string line; std::getline(lines, line);) {
        line = trimmed(line);
        if (line.starts_with('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (inEntry && equals != std::string::npos && trimmed(line.substr(0, equals)) == "Hidden")
            return trimmed(line.substr(equals + 1)) == "true";
    }
    return false;
}

bool isOverride(const std::string& userEntry) {
    if (platform::path::deletingLastComponent(userEntry) != platform::Locations::autostart()) return false;
    const std::string systemEntry =
        platform::path::join(platform::Locations::systemAutostart(), platform::path::lastComponent(userEntry));
    return platform::FileManager::fileExists(systemEntry) && hides(systemEntry);
}

std::error_code hide(const std::string& systemEntry) {
    if (hides(systemEntry)) return {};
    const std::string path = overridePath(systemEntry);
    if (!platform::FileManager::isMissing(path)) return std::make_error_code(std::errc::file_exists);
    if (auto made = platform::FileManager::createDirectory(platform::Locations::autostart(), true, 0700)) return made;
    return platform::FileManager::writeAtomically(path, hidingEntry, 0644);
}

std::error_code show(const std::string& systemEntry) {
    if (!hides(systemEntry)) return {};
    return platform::FileManager::removeFile(overridePath(systemEntry));
}

}  // namespace sweepora::AutostartOverride

/*
 * Decides from a path's file type and name whether it is an application, and gives it the
 * identifier and name that leftovers are matched by. read asks for the type first, then takes a
 * bundle's identifier from its Info.plist, or works out an AppImage's name from the file name
 * alone. The name tests look only at the ending, so they also work for paths that no longer exist.
 */
#include "App/Service/Uninstaller/InstalledApplication.h"

#include <array>
#include <cctype>

#include "App/Service/Uninstaller/LeftoverNames.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

// Must stay in lower case, as it is compared with folded text.
constexpr std::string_view appImageExtension = ".appimage";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A separator that starts a version: "-2.1", "_0.21", " v3", ".2".
bool versionAt(std::string_view stem, std::size_t at) {
    if (!LeftoverNames::isSeparator(stem[at]) || at + 1 >= stem.size()) return false;
    if (isDigit(stem[at + 1])) return true;
    return (stem[at + 1] == 'v' || stem[at + 1] == 'V') && at + 2 < stem.size() && isDigit(stem[at + 2]);
}

}  // namespace

bool InstalledApplication::isBundleName(std::string_view fileName) {
    return fileName.size() > 4 && fileName.ends_with(".app");
}

bool InstalledApplication::isAppImageName(std::string_view fileName) {
    // The size test comes first: for a shorter name the subtraction would wrap around. It also
    // refuses a bare ".AppImage".
    return fileName.size() > appImageExtension.size() &&
           LeftoverNames::folded(fileName.substr(fileName.size() - appImageExtension.size())) == appImageExtension;
}

// The ending is cut off by its length without a check, so isAppImageName must hold for the name,
// as it does in read.
std::string InstalledApplication::appImageName(std::string_view fileName) {
    std::string_view stem = fileName.substr(0, fileName.size() - appImageExtension.size());
    const std::string_view whole = stem;
    static constexpr std::array<std::string_view, 10> architectures{"x86_64", "x86-64", "amd64", "aarch64", "arm64",
                                                                    "armhf",  "i386",   "i686",  "x64",     "linux"};
    auto dropArchitectures = [&] {
        // Passes repeat until one cuts nothing, since endings can stand in any order:
        // "Tool-x86_64-linux" loses "linux" in the first pass and "x86_64" in the second.
        for (bool cut = true; cut;) {
            cut = false;
            for (const auto arch : architectures) {
                // At least one character must remain before the separator, so a file named only
                // for an architecture keeps its name.
                if (stem.size() <= arch.size() + 1) continue;
                const std::size_t at = stem.size() - arch.size();
                if (LeftoverNames::folded(stem.substr(at)) == arch && LeftoverNames::isSeparator(stem[at - 1])) {
                    stem = stem.substr(0, at - 1);
                    cut = true;
                }
            }
        }
    };
    dropArchitectures();
    // The first version found ends the name, and all that follows goes with it: "Notes-2.1.0-beta"
    // gives "Notes". Starting at 1 keeps the name from becoming empty.
    for (std::size_t at = 1; at < stem.size(); ++at) {
        if (versionAt(stem, at)) {
            stem = stem.substr(0, at);
            break;
        }
    }
    // An architecture may stand before the version: "Tool-arm64-1.2" is now "Tool-arm64" and
    // becomes "Tool" here.
    dropArchitectures();
    return std::string(stem.empty() ? whole : stem);
}

std::optional<InstalledApplication> InstalledApplication::read(const std::string& path) {
    const auto values = platform::FileManager::resourceValues(path);
    if (!values) return std::nullopt;
    const std::string fileName = platform::path::lastComponent(path);
    if (values->isDirectory && isBundleName(fileName)) {
        const platform::Bundle bundle(path);
        if (!bundle.infoRefusal().empty())
            SWEEPORA_SYSLOG(notice, "skipping " + path + ": its Info.plist is refused, " + bundle.infoRefusal());
        const auto identifier = bundle.bundleIdentifier();
        // A refused Info.plist is only logged above; it is the absence of an identifier that rules
        // the bundle out.
        if (!identifier || identifier->empty()) return std::nullopt;
        return InstalledApplication{path, *identifier, fileName.substr(0, fileName.size() - 4)};
    }
    if (values->isRegularFile && isAppImageName(fileName)) {
        std::string name = appImageName(fileName);
        return InstalledApplication{path, name, name};
    }
    return std::nullopt;
}

}  // namespace sweepora

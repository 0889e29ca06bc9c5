#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sweepora {

// An application a user installs by dropping it in place and removes by deleting it: a bundle (a
// folder "<name>.app" holding Contents/Info.plist with CFBundleIdentifier) or an AppImage (a
// regular file named "*.AppImage", any case).
struct InstalledApplication {
    std::string path;
    std::string identifier;  // the bundle identifier; an AppImage's name
    std::string name;        // the file name without ".app", or an AppImage's name

    // What `path` holds as an application; none for anything else (no identifier, not a regular
    // AppImage file). Links are never followed.
    static std::optional<InstalledApplication> read(const std::string& path);

    // Whether a file name names an application, by its ending alone.
    static bool isBundleName(std::string_view fileName);
    static bool isAppImageName(std::string_view fileName);
    // "Notes-2.1.0-x86_64.AppImage" gives "Notes": the name without the extension, the version and
    // the architecture.
    static std::string appImageName(std::string_view fileName);
};

}  // namespace sweepora

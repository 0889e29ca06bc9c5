#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Imaging/FileIcon.h"

namespace testsupport {

// An application bundle at `path` whose Info.plist names Icon.png in its Resources: one opaque red
// pixel, so a row showing the bundle's own icon is told from one showing a named picture.
inline std::string writeIconBundle(const std::string& path) {
    static const std::string redPixelPng(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
        "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00"
        "\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        70);
    std::filesystem::create_directories(path + "/Contents/Resources");
    std::filesystem::create_directories(path + "/Contents/MacOS");
    std::ofstream(path + "/Contents/Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>test.iconbundle</string>"
           "<key>CFBundleIconFile</key><string>Icon.png</string></dict></plist>\n";
    std::ofstream(path + "/Contents/Resources/Icon.png", std::ios::binary) << redPixelPng;
    std::ofstream(path + "/Contents/MacOS/run", std::ios::binary) << std::string(100, 'b');
    return path;
}

// While it lives, no icon theme is found: items without an icon of their own get none, and the
// screens keep their named pictures whatever theme the machine has.
class NoIconTheme {
public:
    NoIconTheme() { platform::FileIcon::setThemeFolders("/nonexistent-icon-themes"); }
    ~NoIconTheme() { platform::FileIcon::setThemeFolders(std::nullopt); }
    NoIconTheme(const NoIconTheme&) = delete;
    NoIconTheme& operator=(const NoIconTheme&) = delete;
};

}  // namespace testsupport

// sweepora-uninstall-fixture: writes the uninstaller's bench world below ROOT (a redirect root):
// APPS applications installed by hand (AppImages in ~/Applications and /opt, bundles in /opt), each
// with a few leftovers, and 14 folders of ENTRIES entries each: the 8 leftover search folders and 6
// ordinary folders of the home folder that the application walk crosses.
//   sweepora-uninstall-fixture ROOT [APPS] [ENTRIES]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Platform/Foundation/Locations.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, std::size_t bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] != '/') {
        std::cerr << "usage: sweepora-uninstall-fixture ROOT [APPS] [ENTRIES]\n";
        return 2;
    }
    ::setenv("SWEEPORA_ROOT", argv[1], 1);
    const int apps = argc > 2 ? std::atoi(argv[2]) : 300;
    const int entries = argc > 3 ? std::atoi(argv[3]) : 2000;
    using L = platform::Locations;
    const std::string home = L::home();
    const std::vector<std::string> searched{
        L::preferences(), L::applicationSupport(), L::caches(),           L::logs(),
        L::autostart(),   L::flatpakData(),        L::userApplications(), L::systemAutostart()};
    const std::vector<std::string> ordinary{home + "/Documents", home + "/Downloads", home + "/Pictures",
                                            home + "/Music",     home + "/Projects",  home + "/Videos"};
    for (const auto& folder : searched) fs::create_directories(folder);
    std::vector<int> used(searched.size(), 0);
    for (int i = 0; i < apps; ++i) {
        const std::string name = "App" + std::to_string(i);
        std::string path;
        if (i % 3 == 0) {
            path = home + "/Applications/" + name + "-1." + std::to_string(i % 7) + "-x86_64.AppImage";
            write(path, 4096);
        } else if (i % 3 == 1) {
            path = L::systemPath("/opt/" + name + ".AppImage");
            write(path, 4096);
        } else {
            path = L::systemPath("/opt/" + name + ".app");
            fs::create_directories(path + "/Contents/MacOS");
            std::ofstream(path + "/Contents/Info.plist")
                << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>org.bench."
                << name << "</string></dict></plist>";
            write(path + "/Contents/MacOS/run", 4096);
        }
        // Three leftovers: settings, a cache and a desktop entry that starts it.
        write(L::preferences() + "/" + name + "/settings.conf", 256);
        write(L::caches() + "/" + name + ".cache", 512);
        std::ofstream(L::userApplications() + "/" + name + ".desktop")
            << "[Desktop Entry]\nName=" << name << "\nExec=\"" << path << "\" %U\n";
        used[0] += 1;
        used[2] += 1;
        used[6] += 1;
    }
    // Filler up to the entry count in every folder: names that belong to no application.
    for (std::size_t f = 0; f < searched.size(); ++f)
        for (int i = used[f]; i < entries; ++i)
            write(searched[f] + "/other-tool-" + std::to_string(i) + (f == 6 ? ".desktop" : ".conf"), 64);
    for (const auto& folder : ordinary)
        for (int i = 0; i < entries; ++i) write(folder + "/file-" + std::to_string(i) + ".txt", 64);
    return 0;
}

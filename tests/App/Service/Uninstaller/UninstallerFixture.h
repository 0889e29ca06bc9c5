#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Foundation/Locations.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace uninstallertest {

// A redirected world with a home, the applications folders and the leftover folders.
class World : public ::testing::Test {
protected:
    World() : places_(dir_.path()) {}

    std::string home() const { return platform::Locations::home(); }
    std::string at(const std::string& relative) const { return dir_.path() + "/" + relative; }
    std::string inHome(const std::string& relative) const { return home() + "/" + relative; }

    static std::string write(const std::string& path, const std::string& content = "x") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string folder(const std::string& path) {
        std::filesystem::create_directories(path);
        return path;
    }
    // A bundle with its identifier and an executable of `size` bytes.
    static std::string bundle(const std::string& path, const std::string& identifier, std::size_t size = 100) {
        write(path + "/Contents/Info.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
              "<string>" +
                  identifier + "</string></dict></plist>\n");
        write(path + "/Contents/MacOS/run", std::string(size, 'b'));
        return path;
    }
    static std::string appImage(const std::string& path, std::size_t size = 300) {
        return write(path, std::string(size, 'a'));
    }
    // A package of dpkg that installed `paths` (as the system sees them, without the redirect root).
    void packageOwns(const std::string& name, const std::vector<std::string>& paths) {
        std::string list;
        for (const auto& path : paths) list += path + "\n";
        write(platform::Locations::packageFileLists() + "/" + name + ".list", list);
    }

    testsupport::TempDir dir_;
    testsupport::RedirectedPlaces places_;
};

}  // namespace uninstallertest

#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/Support/TempDir.h"

namespace vaulttest {

inline constexpr const char* passcode = "correct horse battery";

// A bundle with the list template and its own identifier, the named places redirected into a
// fresh folder, the cheapest key cost, and a passcode set. Undone on destruction.
class VaultWorld {
public:
    explicit VaultWorld(bool withTemplate = true) {
        namespace fs = std::filesystem;
        const auto bundle = dir_.path() + "/Test.app";
        platform::PlistValue::Dictionary info{{"CFBundleIdentifier", "com.example.VaultTest"}};
        dir_.write("Test.app/Contents/Info.plist", platform::PropertyList::toBytes(platform::PlistValue(info)));
        if (withTemplate)
            fs::copy_file(testsupport::sourceDir() + "/Resources/Bundle/Hide.plist",
                          dir_.mkdir("Test.app/Contents/Resources") + "/Hide.plist");
        platform::Bundle::setMainBundlePath(bundle);
        ::setenv("SWEEPORA_ROOT", (dir_.path() + "/root").c_str(), 1);
        sweepora::HideService::setKeyCost({1, 8192});
        sweepora::HideService::setPassword(passcode);
    }
    ~VaultWorld() {
        sweepora::HideService::clearPassword();
        ::unsetenv("SWEEPORA_ROOT");
        platform::Bundle::setMainBundlePath("");
    }
    VaultWorld(const VaultWorld&) = delete;
    VaultWorld& operator=(const VaultWorld&) = delete;

    const std::string& path() const { return dir_.path(); }
    // A user's file under the redirected home, with parents made.
    std::string userFile(const std::string& relative, const std::string& content) const {
        const auto path = platform::Locations::home() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    testsupport::TempDir dir_;
};

inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `body` in a process of its own, forked from this one, and answers what it gave ("" when that
// process ended otherwise). Fork before any step: a child of a step would share its lock.
inline std::string inAChild(const std::function<std::string()>& body) {
    int answer[2];
    if (::pipe(answer) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        const auto said = body();
        (void)!::write(answer[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(answer[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(answer[0]);
    ::waitpid(child, nullptr, 0);
    return said;
}

// The new record the hide screen makes of a file being taken in.
inline sweepora::HideInfo newRecord(const std::string& path, sweepora::HideKind kind) {
    return sweepora::HideInfo(0, sweepora::HideType::file, std::filesystem::path(path).stem().string(), path,
                              kind == sweepora::HideKind::Encrypt ? path : std::string(), kind, "", 0, true, -1);
}

// A content that spans several chunks with a short last one.
inline std::string bigContent(std::size_t size, char seed = 'a') {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(seed + (i * 31 + i / 7) % 26);
    return content;
}

}  // namespace vaulttest

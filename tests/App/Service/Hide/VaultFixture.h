#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "App/Service/Hide/HideService.h"
#include "App/Service/Hide/ListEntries.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/System/SealedFiles.h"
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

// Records the file at `path` in the list as a step's temporary of `role` beside `of`, as a step
// records what it makes (the list not saved).
inline void recordTemporary(platform::PlistValue& dict, const std::string& path, const std::string& of,
                            sweepora::list::TemporaryRole role) {
    const auto found = platform::SealedFiles::identify(path).value_or(platform::FileIdentity{});
    sweepora::list::addTemporary(dict, {path, of, role, found.device, found.inode, found.bornNanoseconds});
}

// Files of someone's named as a step's temporaries beside `name` in `folder` were once named (two
// starting as an encryption does), one named as they are named now, and one beside the name a
// file shown onto a taken name gets: by path, their contents. Run as root, every other one
// belongs to another account.
inline std::map<std::string, std::string> placeLookalikes(const std::string& folder, const std::string& name) {
    std::map<std::string, std::string> placed;
    const auto stem = std::filesystem::path(name).stem().string(), extension = std::filesystem::path(name).extension().string();
    const std::string names[] = {"." + name + ".vault-aside", "." + name + ".vault-show",
                                 "." + name + ".vault-cipher", "." + name + ".vault-keep",
                                 "." + stem + " 0" + extension + ".vault-show", ".vault-0123456789abcdef"};
    for (const auto& lookalike : names) {
        const auto path = folder + "/" + lookalike;
        const auto content = (lookalike.ends_with("cipher") || lookalike.ends_with("keep") ? "SWPVAULT" : "") +
                             std::string("someone's ") + lookalike;
        writeFile(path, content);
        if (::geteuid() == 0 && placed.size() % 2 == 1) (void)!::chown(path.c_str(), 65534, 65534);
        placed[path] = content;
    }
    return placed;
}

// Those of `placed` that no longer stand as they were placed.
inline std::vector<std::string> lookalikesMoved(const std::map<std::string, std::string>& placed) {
    std::vector<std::string> moved;
    for (const auto& [path, content] : placed)
        if (readFile(path) != content) moved.push_back(path);
    return moved;
}

// The names in `folder` of a step's temporaries, or of files named like them, left there.
inline std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (const auto name = item.path().filename().string(); name.find(".vault-") != std::string::npos)
            names.push_back(name);
    return names;
}

// A content that spans several chunks with a short last one.
inline std::string bigContent(std::size_t size, char seed = 'a') {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(seed + (i * 31 + i / 7) % 26);
    return content;
}

}  // namespace vaulttest

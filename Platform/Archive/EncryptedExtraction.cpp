#include "Platform/Archive/EncryptedExtraction.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Platform/Archive/EntryRules.h"
#include "Platform/Archive/TerminalProgram.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"

namespace platform::EncryptedExtraction {

namespace {

namespace fs = std::filesystem;

constexpr auto unpackTimeout = std::chrono::hours(6);

// Moves the tree below `from` into `to` entry by entry; `relative` is the entries' path inside
// the archive, for the rules and the report.
void moveTree(const std::string& from, const std::string& to, const std::string& relative, ArchiveExtraction& result) {
    std::error_code error;
    for (const auto& item : fs::directory_iterator(from, error)) {
        const std::string name = item.path().filename().string();
        const std::string inside = relative.empty() ? name : relative + "/" + name;
        const std::string source = from + "/" + name;
        const std::string target = to + "/" + name;
        struct stat sourceStat {};
        if (::lstat(source.c_str(), &sourceStat) != 0) continue;
        struct stat targetStat {};
        const bool targetExists = ::lstat(target.c_str(), &targetStat) == 0;
        if (S_ISDIR(sourceStat.st_mode)) {
            if (targetExists && !S_ISDIR(targetStat.st_mode)) {
                result.refused.push_back({inside, "something of that name exists already"});
                continue;
            }
            // Entered rather than moved whole: every entry below gets the same checks.
            if (!targetExists && ::mkdir(target.c_str(), sourceStat.st_mode & 07777) != 0) {
                result.refused.push_back({inside, "its folder could not be made"});
                continue;
            }
            moveTree(source, target, inside, result);
            continue;
        }
        if (S_ISLNK(sourceStat.st_mode)) {
            char buffer[4096];
            const ssize_t n = ::readlink(source.c_str(), buffer, sizeof buffer);
            if (n < 0 || !EntryRules::linkStaysInside(inside, std::string(buffer, static_cast<std::size_t>(n)))) {
                result.refused.push_back({inside, "its link leads out of the folder"});
                continue;
            }
        } else if (!S_ISREG(sourceStat.st_mode)) {
            result.refused.push_back({inside, "it is neither a file, a folder nor a link"});
            continue;
        }
        if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
            result.refused.push_back(
                {inside, errno == EEXIST ? "something of that name exists already" : "it could not be moved in place"});
    }
}

}  // namespace

bool listerSaysEncrypted(const std::string& path) {
    const auto lister = ProgramPaths::pathFor("lsar");
    if (!lister) return false;
    ProcessOptions options;
    options.timeout = std::chrono::seconds(60);
    const auto listed = Process::run(*lister, {"-j", "--", path}, options);
    const auto json = nlohmann::json::parse(listed.standardOutput, nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        const auto properties = json.find("lsarProperties");
        return properties != json.end() && properties->is_object() && properties->value("XADIsEncrypted", 0) == 1;
    }
    // No listing: headers that only the password opens make the lister ask for it.
    return listed.standardOutput.find("password") != std::string::npos ||
           listed.standardError.find("password") != std::string::npos;
}

ArchiveExtraction extract(const std::string& path, const std::string& folder, const std::string& password,
                          const ArchiveProgress& progress) {
    ArchiveExtraction result;
    const auto unarchiver = ProgramPaths::pathFor("unar");
    if (!unarchiver) {
        result.error = "The unarchiver (unar) is not installed.";
        return result;
    }
    std::string privateTemplate = folder + "/.sweepora-unpack-XXXXXX";
    if (!::mkdtemp(privateTemplate.data())) {
        result.error = "The folder to extract into cannot be written.";
        return result;
    }
    const std::string privateFolder = privateTemplate;
    // "-s": never replace, even inside the private folder; "-D": entries land as stored.
    const auto run =
        runOnTerminal(*unarchiver, {"-o", privateFolder, "-D", "-s", "--", path}, "Password", password, unpackTimeout);
    if (run.exitStatus != 0) {
        result.error = run.output.find("assword") != std::string::npos
                           ? "The password is wrong, or the archive is damaged."
                           : "The archive cannot be extracted.";
    } else {
        moveTree(privateFolder, folder, "", result);
    }
    std::error_code ignored;
    fs::remove_all(privateFolder, ignored);
    if (result.succeeded() && progress) progress(ArchiveEntryInfo{}, 1.0);
    return result;
}

}  // namespace platform::EncryptedExtraction

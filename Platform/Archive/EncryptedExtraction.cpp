#include "Platform/Archive/EncryptedExtraction.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <nlohmann/json.hpp>

#include "Platform/Archive/EntryRules.h"
#include "Platform/Archive/ExtractionBounds.h"
#include "Platform/Archive/TerminalProgram.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"

namespace platform::EncryptedExtraction {

namespace {

namespace fs = std::filesystem;

constexpr auto unpackTimeout = std::chrono::hours(6);

// Moves the tree below `from` into `to` entry by entry, except the entries already refused (what
// the unarchiver left of them is no whole file); `relative` is the entries' path inside the
// archive, for the rules and the report.
void moveTree(const std::string& from, const std::string& to, const std::string& relative, ArchiveExtraction& result,
              const std::set<std::string>& leftOut) {
    std::error_code error;
    for (const auto& item : fs::directory_iterator(from, error)) {
        const std::string name = item.path().filename().string();
        const std::string inside = relative.empty() ? name : relative + "/" + name;
        const std::string source = from + "/" + name;
        const std::string target = to + "/" + name;
        if (leftOut.count(inside)) continue;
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
            moveTree(source, target, inside, result, leftOut);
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

// The entries the unarchiver says it failed on, with its reason: it prints a line
// "  <name>  (<size>)... Failed! (<reason>)" for each.
std::vector<ArchiveRefusal> failedEntries(const std::string& output) {
    std::vector<ArchiveRefusal> failed;
    std::size_t start = 0;
    while (start < output.size()) {
        auto end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto marker = line.rfind("... Failed!");
        if (marker == std::string::npos) continue;
        const auto sizeOpen = line.rfind("  (", marker);
        const auto nameStart = line.find_first_not_of(' ');
        if (sizeOpen == std::string::npos || nameStart >= sizeOpen) continue;
        std::string reason = line.substr(marker + 11);
        const auto open = reason.find('('), close = reason.rfind(')');
        reason = open != std::string::npos && close != std::string::npos && close > open
                     ? reason.substr(open + 1, close - open - 1)
                     : "no reason given";
        std::string name = line.substr(nameStart, sizeOpen - nameStart);
        while (name.size() > 1 && name.back() == '/') name.pop_back();
        failed.push_back({name, "the unarchiver failed on it: " + reason});
    }
    return failed;
}

bool tellsOfPassword(const std::string& text) { return text.find("assword") != std::string::npos; }

// Whether the unarchiver says it wrote any file (a folder it made is no sign the password was right).
bool wroteAFile(const std::string& output) {
    for (auto at = output.find("... OK."); at != std::string::npos; at = output.find("... OK.", at + 1)) {
        const auto newline = output.rfind('\n', at);
        const auto lineStart = newline == std::string::npos ? 0 : newline + 1;
        const auto line = output.substr(lineStart, at - lineStart);
        if (line.find("(dir)") == std::string::npos) return true;
    }
    return false;
}

// The last line the unarchiver printed, which tells why it stopped.
std::string lastLine(std::string output) {
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r' || output.back() == ' ')) output.pop_back();
    return output.substr(output.find_last_of('\n') + 1);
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
    // "-s": never replace, even inside the private folder; "-D": entries land as stored. A volume
    // filling up stops it: the sizes of an archive with encrypted headers are not known before.
    const auto run = runOnTerminal(*unarchiver, {"-o", privateFolder, "-D", "-s", "--", path}, "Password", password,
                                   unpackTimeout, [&folder] { return !ExtractionBounds::volumeIsFull(folder); });
    const auto failed = failedEntries(run.output);
    if (run.stopped) {
        result.error = "The volume is nearly full: extraction stopped.";
    } else if (run.exitStatus != 0 && (failed.empty() || !wroteAFile(run.output) ||
                                       std::any_of(failed.begin(), failed.end(),
                                                   [](const auto& entry) { return tellsOfPassword(entry.reason); }))) {
        result.error = tellsOfPassword(run.output) || !failed.empty()
                           ? "The password is wrong, or the archive is damaged."
                           : "The archive cannot be extracted: " + lastLine(run.output);
    } else {
        // The entries the unarchiver failed on are named with its reason; the others are moved in.
        result.refused = failed;
        std::set<std::string> leftOut;
        for (const auto& entry : failed) leftOut.insert(entry.pathname);
        moveTree(privateFolder, folder, "", result, leftOut);
    }
    std::error_code ignored;
    fs::remove_all(privateFolder, ignored);
    if (result.succeeded() && progress) progress(ArchiveEntryInfo{}, 1.0);
    return result;
}

}  // namespace platform::EncryptedExtraction

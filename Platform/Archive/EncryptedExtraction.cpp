#include "Platform/Archive/EncryptedExtraction.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "Platform/Archive/EntryPaths.h"
#include "Platform/Archive/EntryRules.h"
#include "Platform/Archive/EntryWriter.h"
#include "Platform/Archive/ExtractionBounds.h"
#include "Platform/Archive/ExtractionFolder.h"
#include "Platform/Archive/TerminalProgram.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"

namespace platform::EncryptedExtraction {

namespace {

constexpr auto unpackTimeout = std::chrono::hours(6);
// What the lister answers when it cannot open the file it was given.
constexpr int listerOpenError = 11;

// The path through which another process of ours reaches what our descriptor `fd` holds.
std::string heldPath(int fd) { return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd); }

// Moves the tree below the open folder `from` into the extraction entry by entry, except the
// entries already refused (what the unarchiver left of them is no whole file); `relative` is the
// entries' path inside the archive, for the rules, the writer and the report; every path met goes
// to `met`. False when the run must stop (its reason in `result.error`).
bool moveTree(int from, const std::string& relative, EntryRules& rules, EntryWriter& writer, ArchiveExtraction& result,
              const std::set<std::string>& leftOut, std::set<std::string>& met) {
    for (const auto& name : EntryPaths::namesIn(from).value_or(std::vector<std::string>())) {
        const std::string inside = relative.empty() ? name : relative + "/" + name;
        met.insert(inside);
        if (leftOut.count(inside)) continue;
        struct stat source {};
        if (::fstatat(from, name.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const timespec modified = source.st_mtim;
        ArchiveEntryInfo info;
        info.pathname = inside;
        info.type = S_ISDIR(source.st_mode)   ? ArchiveEntryInfo::Type::directory
                    : S_ISLNK(source.st_mode) ? ArchiveEntryInfo::Type::symlink
                    : S_ISREG(source.st_mode) ? ArchiveEntryInfo::Type::file
                                              : ArchiveEntryInfo::Type::other;
        if (info.type == ArchiveEntryInfo::Type::symlink) {
            char buffer[4096];
            const ssize_t n = ::readlinkat(from, name.c_str(), buffer, sizeof buffer);
            if (n > 0) info.linkTarget.assign(buffer, static_cast<std::size_t>(n));
        }
        auto outcome = EntryWriter::Outcome::refused({});
        if (const auto reason = rules.refusal(info)) {
            outcome.reason = *reason;
        } else if (info.type == ArchiveEntryInfo::Type::directory) {
            // Entered rather than moved whole: every entry below gets the same checks.
            outcome = writer.makeFolder(inside, source.st_mode & 07777, modified);
            if (outcome.kind == EntryWriter::Outcome::Kind::done) {
                FileDescriptor below(::openat(from, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (below.isOpen() && !moveTree(below.get(), inside, rules, writer, result, leftOut, met)) return false;
                continue;
            }
        } else if (info.type == ArchiveEntryInfo::Type::symlink) {
            writer.addLink(inside, info.linkTarget, modified);
            continue;
        } else {
            outcome = writer.moveFileIn(from, name, inside);
        }
        if (outcome.kind == EntryWriter::Outcome::Kind::stopped) {
            result.error = outcome.reason;
            return false;
        }
        if (outcome.kind == EntryWriter::Outcome::Kind::refused) {
            result.refused.push_back({inside, outcome.reason});
            if (result.refused.size() >= ExtractionBounds::refusalLimit) {
                result.error = ExtractionBounds::tooManyRefusals();
                return false;
            }
        }
    }
    return true;
}

// Tells the listed entries (but folders, which merge) that the unarchiver left nothing of: it skips,
// without a word, an entry whose name an earlier one took. Each path `met` on disk stands for one.
void tellUnwritten(const std::vector<ArchiveEntryInfo>& listed, const std::set<std::string>& met,
                   ArchiveExtraction& result) {
    std::map<std::string, int> left;
    for (const auto& path : met) left[path] = 1;
    for (const auto& entry : listed) {
        if (entry.type == ArchiveEntryInfo::Type::directory || left[entry.pathname]-- > 0) continue;
        result.refused.push_back(
            {entry.pathname, "the unarchiver wrote nothing for it: an earlier entry took its name"});
        if (result.refused.size() >= ExtractionBounds::refusalLimit) {
            result.error = ExtractionBounds::tooManyRefusals();
            return;
        }
    }
}

// Removes the item `name` of the open folder `folder`, and everything below it, without following
// a link.
void removeTree(int folder, const std::string& name) {
    FileDescriptor below(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!below.isOpen()) {
        ::unlinkat(folder, name.c_str(), 0);
        return;
    }
    for (const auto& item : EntryPaths::namesIn(below.get()).value_or(std::vector<std::string>()))
        removeTree(below.get(), item);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

// A new private folder inside the open folder `folder`, its name in `name`; closed when it cannot be made.
FileDescriptor makePrivateFolder(int folder, std::string& name) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".sweepora-unpack-";
        for (int i = 0; i < 8; ++i) name += letters[random() % (sizeof letters - 1)];
        if (::mkdirat(folder, name.c_str(), 0700) == 0)
            return FileDescriptor(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (errno != EEXIST) break;
    }
    return FileDescriptor();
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

std::optional<bool> listerSaysEncrypted(int file) {
    const auto lister = ProgramPaths::pathFor("lsar");
    if (!lister) return false;
    ProcessOptions options;
    options.timeout = std::chrono::seconds(60);
    const auto listed = Process::run(*lister, {"-j", "--", heldPath(file)}, options);
    const auto json = nlohmann::json::parse(listed.standardOutput, nullptr, false);
    if (!json.is_discarded() && json.is_object()) {
        const auto properties = json.find("lsarProperties");
        if (properties == json.end() && json.value("lsarError", 0) == listerOpenError) return std::nullopt;
        return properties != json.end() && properties->is_object() && properties->value("XADIsEncrypted", 0) == 1;
    }
    // No listing: headers that only the password opens make the lister ask for it.
    return listed.standardOutput.find("password") != std::string::npos ||
           listed.standardError.find("password") != std::string::npos;
}

ArchiveExtraction extract(int file, const std::vector<ArchiveEntryInfo>& listed, const ExtractionFolder& folder,
                          const std::string& password, const ArchiveProgress& progress) {
    ArchiveExtraction result;
    const auto unarchiver = ProgramPaths::pathFor("unar");
    if (!unarchiver) {
        result.error = "The unarchiver (unar) is not installed.";
        return result;
    }
    std::string privateName;
    const auto privateFolder = makePrivateFolder(folder.descriptor(), privateName);
    struct stat privateStatus {};
    if (!privateFolder.isOpen() || ::fstat(privateFolder.get(), &privateStatus) != 0 ||
        privateStatus.st_uid != ::geteuid()) {
        if (!privateName.empty()) ::unlinkat(folder.descriptor(), privateName.c_str(), AT_REMOVEDIR);
        result.error = "The folder to extract into cannot be written.";
        return result;
    }
    // "-s": never replace, even inside the private folder; "-D": entries land as stored. A volume
    // filling up stops it: the sizes of an archive with encrypted headers are not known before.
    const auto run = runOnTerminal(*unarchiver, {"-o", heldPath(privateFolder.get()), "-D", "-s", "--", heldPath(file)},
                                   "Password", password, unpackTimeout,
                                   [&folder] { return !ExtractionBounds::volumeIsFull(folder.descriptor()); });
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
        std::set<std::string> leftOut, met;
        for (const auto& entry : failed) leftOut.insert(entry.pathname);
        EntryRules rules;
        EntryWriter writer(folder);
        if (moveTree(privateFolder.get(), "", rules, writer, result, leftOut, met)) {
            const auto finished = writer.finish(result.refused);
            if (finished.kind == EntryWriter::Outcome::Kind::stopped) result.error = finished.reason;
        }
        met.insert(leftOut.begin(), leftOut.end());
        if (result.error.empty()) tellUnwritten(listed, met, result);
    }
    removeTree(folder.descriptor(), privateName);
    if (result.succeeded() && progress) progress(ArchiveEntryInfo{}, 1.0);
    return result;
}

}  // namespace platform::EncryptedExtraction

#include "HelperTool/Operations/FolderMove.h"

#include "HelperTool/Operations/OperationCodes.h"
#include "HelperTool/Operations/RequestKey.h"
#include "HelperTool/Operations/RequesterGroups.h"
#include "HelperTool/Operations/ScannedRequest.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/ItemIdentity.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/RootGate.h"
#include "Platform/System/SafePath.h"
#include "Platform/System/SystemLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace sweepora {
namespace {

constexpr std::string_view entryFolder = "autostart";
constexpr std::string_view parkingFolder = "autostart Display";
constexpr std::string_view entryExtension = ".desktop";

bool ownedBy(int fd, const Requester& requester) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_uid == requester.uid;
}

// Whether the open folder is the requester's and nobody but root and the requester may add or
// rename entries in it: the entry looked at in it is then the one the move takes, and a name made
// in it stays the one made.
bool requestersAlone(int folder, const Requester& requester, const platform::RootGate& gate) {
    struct stat st {};
    return ::fstat(folder, &st) == 0 && st.st_uid == requester.uid &&
           gate.folder(folder, st) == platform::RootGate::Verdict::admitted;
}

// Both folders the same in owner, group and access for everyone else, so the move exposes, hands
// over or plants nothing.
bool keepsAccess(int from, int to) {
    constexpr mode_t othersAccess = S_ISVTX | S_IRWXG | S_IRWXO;
    struct stat a {}, b {};
    return ::fstat(from, &a) == 0 && ::fstat(to, &b) == 0 && a.st_uid == b.st_uid && a.st_gid == b.st_gid &&
           (a.st_mode & othersAccess) == (b.st_mode & othersAccess);
}

struct Moved {
    std::string path;
    std::int64_t size = 0;
    platform::ItemIdentity before;
    // Unrecorded when the new name could not be looked at.
    platform::ItemIdentity after;
};

// The entry's new path and size, or nothing when the rule refuses it or the move fails.
std::optional<Moved> moveOne(const std::string& path, const platform::ItemIdentity& listed, const Requester& requester,
                             const platform::RootGate& gate) {
    const std::string folder = platform::path::deletingLastComponent(path);
    const std::string folderName = platform::path::lastComponent(folder);
    const std::string name = platform::path::lastComponent(path);
    SWEEPORA_SYSLOG(notice, folderName);
    const bool switchOn = folderName == parkingFolder;
    if ((!switchOn && folderName != entryFolder) || !isPlainName(name) || !name.ends_with(entryExtension) ||
        name.size() == entryExtension.size())
        return std::nullopt;
    const std::string above = platform::path::deletingLastComponent(folder);
    platform::FileDescriptor aboveFd = platform::SafePath::openFolder(above);
    if (!aboveFd.isOpen() || !ownedBy(aboveFd.get(), requester)) return std::nullopt;
    platform::FileDescriptor from = platform::SafePath::openChild(aboveFd.get(), folderName);
    if (!from.isOpen() || !requestersAlone(from.get(), requester, gate)) return std::nullopt;
    struct stat entry {};
    if (::fstatat(from.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode) ||
        entry.st_uid != requester.uid || gate.item(entry, listed) != platform::RootGate::Verdict::admitted)
        return std::nullopt;
    const std::string targetName(switchOn ? entryFolder : parkingFolder);
    platform::FileDescriptor to = switchOn ? platform::SafePath::openChild(aboveFd.get(), targetName)
                                           : platform::SafePath::makeChild(aboveFd.get(), targetName, from.get());
    // Across file systems root copies the entry: the copy is the requester's as the entry is, in
    // none of another's groups and with no set-id bit, whatever the file system it came from says.
    const platform::FileManager::CopyOwner owner{requester.uid, requester.gid, groupsOf(requester)};
    if (!to.isOpen() || !requestersAlone(to.get(), requester, gate) || !keepsAccess(from.get(), to.get()) ||
        platform::FileManager::moveItemAt(from.get(), name, to.get(), owner))
        return std::nullopt;
    std::string destination = platform::path::join(platform::path::join(above, targetName), name);
    if (switchOn) SWEEPORA_SYSLOG(notice, "helptool" + destination);
    struct stat moved {};
    const bool seen = ::fstatat(to.get(), name.c_str(), &moved, AT_SYMLINK_NOFOLLOW) == 0;
    return Moved{std::move(destination), entry.st_size, platform::ItemIdentity::of(entry),
                 seen ? platform::ItemIdentity::of(moved) : platform::ItemIdentity{}};
}

}  // namespace

FolderMove::Answer FolderMove::move(const Folders& folder, const std::shared_ptr<ProgressSink>& progress,
                                    std::int64_t moduleIndex, const Requester& requester,
                                    const platform::RootGate& gate) {
    Answer answer;
    const ScannedRequest request(folder);
    for (const auto& [key, asked] : request.indices) {
        std::optional<Moved> moved;
        // Root moves only what the listing saw: an entry sent without it stays where it is.
        const ScannedItem* listed = request.scanned(key);
        if (std::optional<std::string> path = pathOfRequestKey(key); path && listed)
            moved = moveOne(*path, listed->identity, requester, gate);
        if (!moved) {
            answer.result = false;
            answer.folders[key] = replyValue(asked, 2, ErrorKind::moreFail);
            continue;
        }
        answer.folders[moved->path] = moved->after.isRecorded() ? movedReplyValue(asked, moved->before, moved->after)
                                                                : replyValue(asked, 2, ErrorKind::success);
        if (progress) progress->processed(key, moved->size, moduleIndex);
    }
    return answer;
}

}  // namespace sweepora

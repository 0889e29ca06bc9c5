#include "HelperTool/Operations/FolderMove.h"

#include "HelperTool/Operations/OperationCodes.h"
#include "HelperTool/Operations/RequestKey.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/SafePath.h"
#include "Platform/System/SystemLog.h"

#include <sys/stat.h>

#include <optional>

namespace sweepora {
namespace {

constexpr std::string_view parkingMark = " Display";

std::string withoutParkingMark(std::string name) {
    for (std::string::size_type at; (at = name.find(parkingMark)) != std::string::npos;)
        name.erase(at, parkingMark.size());
    return name;
}

// Whether an item moved from the open folder `from` into `to` stays within the same reach: the
// same owner, group and access for everyone else, so the move exposes, hands over or plants
// nothing (root's item into a folder the user may open or owns, the user's into root's).
bool keepsAccess(int from, int to) {
    constexpr mode_t othersAccess = S_ISVTX | S_IRWXG | S_IRWXO;
    struct stat a {}, b {};
    return ::fstat(from, &a) == 0 && ::fstat(to, &b) == 0 && a.st_uid == b.st_uid && a.st_gid == b.st_gid &&
           (a.st_mode & othersAccess) == (b.st_mode & othersAccess);
}

// The new path of the item, or nothing when it could not be moved. Both folders are opened from
// "/" without following a link anyone but root could have placed, so the item cannot be sent, nor
// taken, anywhere but beside its own folder.
std::optional<std::string> moveOne(const std::string& path) {
    std::string folder = platform::path::deletingLastComponent(path);
    std::string folderName = platform::path::lastComponent(folder);
    SWEEPORA_SYSLOG(notice, folderName);

    const bool switchOn = folderName.find(parkingMark) != std::string::npos;
    const std::string targetName = switchOn ? withoutParkingMark(folderName) : folderName + std::string(parkingMark);
    const std::string above = platform::path::deletingLastComponent(folder);
    const std::string name = platform::path::lastComponent(path);
    if (targetName.empty() || name.empty() || name == "." || name == "..") return std::nullopt;
    platform::FileDescriptor aboveFd = platform::SafePath::openFolder(above);
    if (!aboveFd.isOpen()) return std::nullopt;
    platform::FileDescriptor from = platform::SafePath::openChild(aboveFd.get(), folderName);
    if (!from.isOpen()) return std::nullopt;
    platform::FileDescriptor to = switchOn ? platform::SafePath::openChild(aboveFd.get(), targetName)
                                           : platform::SafePath::makeChild(aboveFd.get(), targetName, from.get());
    if (!to.isOpen() || !keepsAccess(from.get(), to.get()) ||
        platform::FileManager::moveItemAt(from.get(), name, to.get()))
        return std::nullopt;
    std::string destination = platform::path::join(platform::path::join(above, targetName), name);
    if (switchOn) SWEEPORA_SYSLOG(notice, "helptool" + destination);
    return destination;
}

}  // namespace

FolderMove::Answer FolderMove::move(const Folders& folder, const std::shared_ptr<ProgressSink>& progress,
                                    std::int64_t moduleIndex) {
    Answer answer;
    for (const auto& [key, asked] : folder) {
        std::optional<std::string> path = pathOfRequestKey(key);
        std::optional<std::string> moved;
        std::int64_t size = 0;
        if (path) {
            if (std::optional<platform::ResourceValues> values = platform::FileManager::resourceValues(*path))
                size = values->isRegularFile ? values->fileSize.value_or(0) : 0;
            moved = moveOne(*path);
        }
        if (!moved) {
            answer.result = false;
            answer.folders[key] = replyValue(asked, 2, ErrorKind::moreFail);
            continue;
        }
        answer.folders[*moved] = replyValue(asked, 2, ErrorKind::success);
        if (progress) progress->processed(key, size, moduleIndex);
    }
    return answer;
}

}  // namespace sweepora

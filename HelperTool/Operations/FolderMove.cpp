#include "HelperTool/Operations/FolderMove.h"

#include "HelperTool/Operations/OperationCodes.h"
#include "HelperTool/Operations/RequestKey.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/SystemLog.h"

#include <optional>

namespace sweepora {
namespace {

constexpr std::string_view parkingMark = " Display";

std::string withoutParkingMark(std::string name) {
    for (std::string::size_type at; (at = name.find(parkingMark)) != std::string::npos;)
        name.erase(at, parkingMark.size());
    return name;
}

// The new path of the item, or nothing when it could not be moved.
std::optional<std::string> moveOne(const std::string& path) {
    std::string folder = platform::path::deletingLastComponent(path);
    std::string folderName = platform::path::lastComponent(folder);
    SWEEPORA_SYSLOG(notice, folderName);

    const bool switchOn = folderName.find(parkingMark) != std::string::npos;
    std::string target = switchOn ? platform::path::join(platform::path::deletingLastComponent(folder),
                                                         withoutParkingMark(folderName))
                                  : folder + std::string(parkingMark);
    if (!switchOn && !platform::FileManager::fileExists(target) &&
        platform::FileManager::createDirectory(target, true))
        return std::nullopt;
    std::string destination = platform::path::join(target, platform::path::lastComponent(path));
    if (platform::FileManager::moveItem(path, destination)) return std::nullopt;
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

#include "App/Service/Scan/FolderInfo.h"

#include <sys/stat.h>

#include <cerrno>

#include "App/Model/HomeDirectory.h"
#include "App/Service/Scan/FolderServices.h"
#include "App/Service/Scan/FolderSizes.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

platform::URL FolderInfoFields::noneURL() {
    static const platform::URL url = *platform::URL::fromString("~/.nonepath");
    return url;
}

FolderInfoFields FolderInfoFields::of(const platform::ResourceValues& item, const std::string& path,
                                      platform::URL url, int64_t size, int64_t checked) {
    FolderInfoFields fields;
    fields.name = item.name;
    fields.icon = ImageRef::iconForFile(path);
    fields.size = size;
    fields.isFolder = item.isDirectory;
    fields.date = item.modificationDate;
    fields.url = std::move(url);
    fields.isPackage = item.isPackage;
    fields.hidden = item.isHidden;
    fields.checked = checked;
    fields.scanned = platform::ItemIdentity::of(item);
    return fields;
}

const ResourceKeys FolderInfo::keysToRead = {
    ResourceKey::localizedName, ResourceKey::path,        ResourceKey::fileSize,
    ResourceKey::effectiveIcon, ResourceKey::isRegularFile, ResourceKey::contentModificationDate,
    ResourceKey::isDirectory,   ResourceKey::isPackage,   ResourceKey::isHidden,
};

platform::ScannedRemoval::Status FolderInfo::deleteFile(const platform::URL& url, const platform::ItemIdentity& scanned) {
    using Status = platform::ScannedRemoval::Status;
    const std::string path = url.path();
    if (!platform::FileManager::isDeletableFile(path)) {
        struct stat item {};
        if (::lstat(path.c_str(), &item) == 0) return Status::refused;
        return errno == ENOENT ? Status::missing : Status::failed;
    }
    return platform::ScannedRemoval::remove(path, scanned);
}

void FolderInfo::helpterToolDeleteFiles(const std::vector<std::string>&, std::shared_ptr<DeleteFilesProgressProtocol>) {}
void FolderInfo::helperToolShredFiles(const std::vector<std::string>&, std::shared_ptr<DeleteFilesProgressProtocol>) {}
void FolderInfo::helperToolMoveFiles(const std::vector<std::string>&, std::shared_ptr<DeleteFilesProgressProtocol>) {}

int64_t FolderInfo::getFolderSize(const platform::URL& url) {
    if (!platform::FileManager::isDirectory(url.path())) return 0;
    return FolderServices::calculateSize(url, DetailKind::Folder);
}

void FolderInfo::asyncGetFolderSize(const platform::URL& url, std::function<void(int64_t size)> doneCalculating) {
    platform::DispatchQueue::global().async([url, doneCalculating = std::move(doneCalculating)] {
        postToMain(doneCalculating, getFolderSize(url));
    });
}

std::map<std::string, int64_t> FolderInfo::getFolderUsageWithFilter(const platform::URL& url, const PathFilter& filter) {
    std::vector<std::string> folders;
    platform::DirectoryEnumerator children(url.path(), {.skipsHiddenFiles = true,
                                                        .skipsPackageDescendants = true,
                                                        .skipsSubdirectoryDescendants = true});
    while (auto entry = children.nextObject()) {
        if (filter && filter(platform::URL::fileURLWithPath(entry->path))) continue;
        if (entry->values.isDirectory) folders.push_back(std::move(entry->path));
    }
    // One walk measures them all, so small subfolders share the cores too.
    const std::vector<int64_t> sizes = FolderSizes::below(folders);
    std::map<std::string, int64_t> usage;
    for (std::size_t i = 0; i < folders.size(); ++i) usage[std::move(folders[i])] = sizes[i];
    return usage;
}

void FolderInfo::asyncGetFolderUsageWithFilter(const platform::URL& url, PathFilter filter,
                                               std::function<void(std::map<std::string, int64_t>)> doneCalculating) {
    platform::DispatchQueue::global().async(
        [url, filter = std::move(filter), doneCalculating = std::move(doneCalculating)] {
            postToMain(doneCalculating, getFolderUsageWithFilter(url, filter));
        });
}

int64_t FolderInfo::fastFolderSizeAtFSRef(const std::string& theFilePath) {
    bool exists = platform::FileManager::fileExists(theFilePath);
    SWEEPORA_SYSLOG(debug, theFilePath + (exists ? " exists" : " does not exist"));
    if (!exists) return 0;
    int64_t total = 0;
    for (const std::string& name : platform::FileManager::contentsOfDirectory(theFilePath)) {
        if (name.find(".DS_Store") != std::string::npos) continue;
        const std::string path = theFilePath + "/" + name;
        SWEEPORA_SYSLOG(debug, platform::URL::fileURLWithPath(path).absoluteString());
        auto values = platform::FileManager::resourceValues(path);
        if (!values) continue;
        total += values->isDirectory ? fastFolderSizeAtFSRef(path) : values->fileSize.value_or(0);
    }
    return total;
}

std::string FolderInfo::getUserHomeDirectory() { return userHomeDirectory(); }

}  // namespace sweepora

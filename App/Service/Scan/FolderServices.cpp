#include "App/Service/Scan/FolderServices.h"

#include "App/Service/Scan/FolderReadAhead.h"
#include "App/Service/Scan/FolderSizes.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Foundation/DeletionCheck.h"
#include "Platform/Foundation/FileManager.h"

#include <chrono>
#include <filesystem>

namespace sweepora {
namespace {

DetailKind kindOf(const URLResourceValues& values) {
    if (values.isPackage().value_or(false)) return DetailKind::Package;
    if (values.isDirectory().value_or(false)) return DetailKind::Folder;
    return DetailKind::File;
}

// Size of an item whose record was just read: a file's length comes from that record.
int64_t sizeOf(const URLResourceValues& values, DetailKind kind) {
    if (kind == DetailKind::File) return values.all().fileSize.value_or(FolderServices::defaultSize);
    return FolderSizes::below(values.itemPath());
}

// The folders of a walk's current branch as shared text, each made of its parent's and its own name:
// the items of one folder share its path, which they hold only once between them.
class FolderTexts {
public:
    // `path` as its folder's shared text followed by its own name.
    SharedText of(std::string_view path) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string_view::npos) return SharedText(path);
        return SharedText(folder(path.substr(0, slash + 1)), path.substr(slash + 1));
    }

private:
    // Walks come depth first, so the folder asked for is on the branch or just below its end.
    const SharedText& folder(std::string_view folder) {
        while (!branch_.empty() && !folder.starts_with(branch_.back().first)) branch_.pop_back();
        if (branch_.empty()) {
            branch_.emplace_back(std::string(folder), SharedText(folder));
        } else if (branch_.back().first.size() != folder.size()) {
            SharedText text(branch_.back().second, folder.substr(branch_.back().first.size()));
            branch_.emplace_back(std::string(folder), std::move(text));
        }
        return branch_.back().second;
    }

    std::vector<std::pair<std::string, SharedText>> branch_;
};

// The per-root counters and nodes of one walk.
class RootWalk {
public:
    RootWalk(int64_t state, const FolderServices::Progress& progress) : state_(state), progress_(progress) {}

    // Counts an item the filter accepted; `url` is the item's own, for a root given as a URL (an item
    // met in the walk gets the file URL of its path, made only when it becomes a node). `folder` is
    // the access of the folder holding it, when the walk knows it.
    void take(const URLResourceValues& values, const platform::DeletionCheck::FolderAccess* folder,
              const platform::URL* url = nullptr) {
        DetailKind kind = kindOf(values);
        int64_t size = sizeOf(values, kind);
        if (kind == DetailKind::File) {
            fileSize_ += size;
            ++fileNumber_;
        } else {
            folderSize_ += size;
            ++folderNumber_;
        }
        const std::string& path = values.itemPath();
        if (size > 0) {
            DetailFields fields;
            fields.state = state_;
            fields.findex = static_cast<int64_t>(nodes_.size());
            fields.title = values.localizedName().value_or(FolderServices::defaultTitle);
            const SharedText location = folders_.of(path);
            fields.icon = values.hasEffectiveIcon() ? ImageRef::iconForFile(location) : FolderServices::defaultImage();
            fields.size = size;
            fields.kind = kind;
            fields.date = values.creationDate().value_or(std::chrono::system_clock::now());
            fields.url = url ? NodeURL(*url) : NodeURL::file(location);
            fields.description = FolderServices::defaultTitle;
            fields.isHidden = values.isHidden().value_or(false);
            fields.canModify = deletable_.isDeletable(path, values.all(), folder);
            nodes_.push_back(DetailInfo::make(std::move(fields)));
        }
        postToMain(progress_, path, size);
    }

    FolderPtr summary(const platform::URL& root) const {
        return std::make_shared<Folder>(root, folderSize_, folderNumber_, fileSize_, fileNumber_);
    }
    std::vector<DetailInfoPtr> takeNodes() { return std::move(nodes_); }

private:
    int64_t state_;
    const FolderServices::Progress& progress_;
    platform::DeletionCheck deletable_;
    FolderTexts folders_;
    std::vector<DetailInfoPtr> nodes_;
    int64_t folderSize_ = 0, folderNumber_ = 0, fileSize_ = 0, fileNumber_ = 0;
};

}  // namespace

const ImageRef& FolderServices::defaultImage() {
    static const ImageRef image = ImageRef::named("App_Cache");
    return image;
}

std::string FolderServices::handleURLToString(const platform::URL& url) { return Service::handleURLToString(url); }

void FolderServices::urlsInfoList(const std::vector<platform::URL>& url, int64_t state, ResourceKeys propertiesForKey,
                                  platform::DirectoryEnumerationOptions enumOptions, int64_t scanID, Progress progress,
                                  ShowPercent showPercent, Filter filter, Done done) {
    std::vector<RootResult> results;
    for (const platform::URL& root : url) {
        urlInfo(root, state, propertiesForKey, enumOptions, scanID, {}, filter, progress,
                [&](FolderPtr info, std::vector<DetailInfoPtr> details) {
                    RootResult result{root, std::move(info), std::move(details)};
                    for (RootResult& earlier : results) {
                        if (earlier.url == root) {
                            earlier = std::move(result);
                            return;
                        }
                    }
                    results.push_back(std::move(result));
                });
    }
    postToMain(showPercent, 1.0f);
    if (done) done(results);
}

void FolderServices::urlInfo(const platform::URL& url, int64_t state, ResourceKeys propertiesForKey,
                             platform::DirectoryEnumerationOptions enumOptions, int64_t scanID,
                             platform::DirectoryEnumerator::ErrorHandler errorHandle, const Filter& filter,
                             const Progress& progress, const RootDone& done) {
    RootWalk walk(state, progress);
    std::string path = handleURLToString(url);
    auto rootValues = path.empty() ? std::nullopt : platform::FileManager::resourceValues(path);
    // A root that is a link (a cache folder kept elsewhere) is followed here, once; nothing below it is.
    const bool resolved = rootValues && rootValues->isSymbolicLink;
    if (resolved) {
        std::error_code error;
        path = std::filesystem::canonical(path, error).native();
        rootValues = error ? std::nullopt : platform::FileManager::resourceValues(path);
    }
    if (rootValues && rootValues->isDirectory) {
        platform::DirectoryEnumerator enumerator(path, enumOptions, std::move(errorHandle),
                                                 std::make_shared<FolderReadAhead>());
        while (auto entry = enumerator.nextObject()) {
            if (Service::ScanStatus::isSuspended(scanID)) {
                enumerator.skipDescendants();
                continue;
            }
            URLResourceValues values(std::move(entry->path), entry->values, propertiesForKey);
            if (filter && !filter(values, &enumerator)) continue;
            walk.take(values, enumerator.folderAccess());
        }
    } else if (rootValues) {
        URLResourceValues values(path, *rootValues, propertiesForKey);
        if (!filter || filter(values, nullptr)) walk.take(values, nullptr, resolved ? nullptr : &url);
    }
    if (done) done(walk.summary(url), walk.takeNodes());
}

int64_t FolderServices::calculateSize(const platform::URL& url, DetailKind kind) {
    const std::string path = handleURLToString(url);
    if (kind == DetailKind::SearchKey) return defaultSearchKeySize;
    if (kind == DetailKind::File) {
        auto values = platform::FileManager::resourceValues(path);
        return values ? values->fileSize.value_or(defaultSize) : defaultSize;
    }
    return FolderSizes::below(path);
}

}  // namespace sweepora

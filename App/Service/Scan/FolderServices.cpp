#include "App/Service/Scan/FolderServices.h"

#include "App/Service/Scan/FolderReadAhead.h"
#include "App/Service/Scan/FolderSizes.h"
#include "App/Service/Scan/MainQueuePost.h"
#include "App/Service/Scan/Service.h"
#include "App/Service/Scan/TypeDescriptions.h"
#include "Platform/Dispatch/DispatchGroup.h"
#include "Platform/Foundation/DeletionCheck.h"
#include "Platform/Foundation/FileManager.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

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

// The per-root counters and nodes of one walk. The walk's thread counts each item and reports it in
// walk order; the nodes are made in batches on all cores, each node with its place in the walk.
class RootWalk {
public:
    // A walked node has no children, so it is on or off: a mixed state (a category partly ticked)
    // gives it off, as no walk ticks what the person did not.
    RootWalk(int64_t state, ResourceKeys keys, const FolderServices::Progress& progress)
        : state_(state == 1 ? 1 : 0), keys_(keys), progress_(progress), batch_(spareBatch()) {}
    RootWalk(const RootWalk&) = delete;
    RootWalk& operator=(const RootWalk&) = delete;
    ~RootWalk() { building_.wait(); }  // the batches being made refer to it

    // Counts an item the filter accepted, whose record `record` is handed over. `url` is the item's
    // own, for a root given as a URL (an item met in the walk gets the file URL of its path, made only
    // when it becomes a node). `folder` is the access of the folder holding it, when the walk knows it.
    void take(URLResourceValues& values, platform::ResourceValues& record,
              const platform::DeletionCheck::FolderAccess* folder, const platform::URL* url = nullptr) {
        DetailKind kind = kindOf(values);
        int64_t size = sizeOf(values, kind);
        if (kind == DetailKind::File) {
            fileSize_ += size;
            ++fileNumber_;
        } else {
            folderSize_ += size;
            ++folderNumber_;
        }
        postToMain(progress_, values.itemPath(), size);
        if (size <= 0) return;
        if (url) rootURL_ = *url;
        batch_.push_back({values.takeItemPath(), std::move(record), size, kind,
                          folder ? std::optional(*folder) : std::nullopt, url != nullptr});
        if (batch_.size() == batchSize) {
            Built& built = built_.emplace_back();
            built.items = std::move(batch_);
            batch_ = spareBatch();
            // However busy the pool is, no more than a few batches wait: the walk makes one itself.
            if (unbuilt_ < maxUnbuilt) {
                ++unbuilt_;
                building_.async(platform::DispatchQueue::global(platform::QoS::userInitiated),
                                [this, &built, first = madeCount_] {
                                    build(built, first);
                                    --unbuilt_;
                                });
            } else {
                build(built, madeCount_);
            }
            madeCount_ += batchSize;
        }
    }

    FolderPtr summary(const platform::URL& root) const {
        return std::make_shared<Folder>(root, folderSize_, folderNumber_, fileSize_, fileNumber_);
    }

    // Every node, in walk order, once the batches are made.
    std::vector<DetailInfoPtr> takeNodes() {
        Built& last = built_.emplace_back();
        last.items = std::move(batch_);
        build(last, madeCount_);
        building_.wait();
        std::vector<DetailInfoPtr> nodes;
        nodes.reserve(madeCount_ + last.nodes.size());
        for (Built& built : built_)
            for (DetailInfoPtr& node : built.nodes) nodes.push_back(std::move(node));
        built_.clear();
        return nodes;
    }

private:
    static constexpr std::size_t batchSize = 512;
    const std::size_t maxUnbuilt = 2 * std::max(1u, std::thread::hardware_concurrency());

    struct Item {
        std::string path;
        platform::ResourceValues record;
        int64_t size;
        DetailKind kind;
        std::optional<platform::DeletionCheck::FolderAccess> folder;
        bool isRoot;  // the root given as a URL, which keeps it
    };
    struct Built {
        std::vector<Item> items;
        std::vector<DetailInfoPtr> nodes;
    };

    // Makes the nodes of `built`, the first of which is node `first` of the walk.
    void build(Built& built, std::size_t first) const {
        platform::DeletionCheck deletable;
        FolderTexts folders;
        built.nodes.reserve(built.items.size());
        for (Item& item : built.items) {
            const URLResourceValues values(std::move(item.path), item.record, keys_);
            const std::string& path = values.itemPath();
            DetailFields fields = FolderServices::walkedFields(values, folders.of(path));
            fields.state = state_;
            fields.findex = static_cast<int64_t>(first + built.nodes.size());
            fields.size = item.size;
            fields.kind = item.kind;
            if (item.isRoot) fields.url = NodeURL(*rootURL_);
            fields.canModify = deletable.isDeletable(path, values.all(), item.folder ? &*item.folder : nullptr);
            built.nodes.push_back(DetailInfo::make(std::move(fields)));
        }
        built.items.clear();
        std::lock_guard guard(spareLock_);
        spare_.push_back(std::move(built.items));
    }

    // An empty batch, one the builders are done with when there is one: its memory is already the
    // process's, where a new one would be brought in a page at a time.
    std::vector<Item> spareBatch() {
        std::vector<Item> batch;
        {
            std::lock_guard guard(spareLock_);
            if (!spare_.empty()) {
                batch = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        batch.reserve(batchSize);
        return batch;
    }

    int64_t state_;
    ResourceKeys keys_;
    const FolderServices::Progress& progress_;
    std::optional<platform::URL> rootURL_;
    mutable std::mutex spareLock_;
    mutable std::vector<std::vector<Item>> spare_;  // emptied batches, kept for the next ones
    std::vector<Item> batch_;
    std::deque<Built> built_;  // places never move, so the batches being made keep theirs
    std::size_t madeCount_ = 0;
    std::atomic<std::size_t> unbuilt_ = 0;  // batches handed to the pool and not yet made
    platform::DispatchGroup building_;
    int64_t folderSize_ = 0, folderNumber_ = 0, fileSize_ = 0, fileNumber_ = 0;
};

}  // namespace

const ImageRef& FolderServices::defaultImage() {
    static const ImageRef image = ImageRef::named("App_Cache");
    return image;
}

std::string FolderServices::handleURLToString(const platform::URL& url) { return Service::handleURLToString(url); }

DetailFields FolderServices::walkedFields(const URLResourceValues& values, const SharedText& location) {
    DetailFields fields;
    fields.title = values.localizedName().value_or(defaultTitle);
    fields.icon = values.hasEffectiveIcon() ? ImageRef::iconForFile(location) : defaultImage();
    // A list's date is the last change: what copies, archives and restores keep, where the birth
    // time is only when the file reached this disk.
    fields.date = values.all().modificationDate;
    fields.url = NodeURL::file(location);
    fields.description = values.hasTypeDescription() ? typeDescriptions::ofItem(values.all()) : SharedText(defaultTitle);
    fields.isHidden = values.isHidden().value_or(false);
    fields.scanned = platform::ItemIdentity::of(values.all());
    return fields;
}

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
    RootWalk walk(state, propertiesForKey, progress);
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
        // A walk below the root's own items reads its folders ahead on all cores.
        auto readAhead = enumOptions.skipsSubdirectoryDescendants ? nullptr : std::make_shared<FolderReadAhead>();
        platform::DirectoryEnumerator enumerator(path, enumOptions, std::move(errorHandle), std::move(readAhead));
        while (auto entry = enumerator.nextObject()) {
            if (Service::ScanStatus::isSuspended(scanID)) {
                enumerator.skipDescendants();
                continue;
            }
            URLResourceValues values(std::move(entry->path), entry->values, propertiesForKey);
            if (filter && !filter(values, &enumerator)) continue;
            walk.take(values, entry->values, enumerator.folderAccess());
        }
    } else if (rootValues) {
        URLResourceValues values(path, *rootValues, propertiesForKey);
        if (!filter || filter(values, nullptr)) walk.take(values, *rootValues, nullptr, resolved ? nullptr : &url);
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

#include "App/Service/Scan/FolderReadAhead.h"

#include <algorithm>

namespace sweepora {

namespace {

std::string childPath(const std::string& folder, const std::string& name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace

FolderReadAhead::FolderReadAhead()
    : jobs_([this](Folder&, std::size_t, FolderJobs<Folder>&) { run(); }) {}

FolderReadAhead::~FolderReadAhead() {
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    jobs_.finished();
}

platform::FolderListing FolderReadAhead::begin(const std::string& root, Rules rules,
                                               const platform::detail::Credentials& credentials, Token& token) {
    rules_ = rules;
    credentials_ = credentials;
    {
        std::lock_guard guard(lock_);
        token = add({.path = root});
    }
    return take(jobs_.at(token));
}

platform::FolderListing FolderReadAhead::enter(Token parent, std::size_t item, const std::string& path,
                                               platform::FolderListing::Identity identity, Token& token) {
    Folder& folder = jobs_.at(parent);
    {
        std::lock_guard guard(lock_);
        // A folder not read ahead (none should be) is read now, with the same checks.
        const auto job = jobOf(folder, item);
        token = job ? *job : add(subfolderOf(folder, {item, path, identity}));
    }
    return take(jobs_.at(token));
}

void FolderReadAhead::skip(Token parent, std::size_t item) {
    Folder& folder = jobs_.at(parent);
    std::lock_guard guard(lock_);
    const auto job = jobOf(folder, item);
    if (!job) return;
    Folder& skipped = jobs_.at(*job);
    skipped.skipped = true;
    if (skipped.stage == Stage::read) {
        waitingItems_ -= skipped.listing.items.size();
        skipped.listing = {};
    }
    // One being read is dropped by its reader; those below it are dropped when their turn comes.
    if (skipped.stage == Stage::queued) queued_.erase(&skipped);
    if (skipped.stage == Stage::queued || skipped.stage == Stage::read) skipped.stage = Stage::dropped;
}

// With the lock held: the job reading items[item] of `folder`, spawned in the order of the items.
std::optional<std::size_t> FolderReadAhead::jobOf(const Folder& folder, std::size_t item) {
    const auto found = std::lower_bound(folder.jobs.begin(), folder.jobs.end(), item,
                                        [](const auto& entry, std::size_t wanted) { return entry.first < wanted; });
    if (found == folder.jobs.end() || found->first != item) return std::nullopt;
    return found->second;
}

// With the lock held, so that no core looks for it before it is queued.
std::size_t FolderReadAhead::add(Folder folder) {
    const std::size_t index = jobs_.spawn(std::move(folder));
    queued_.insert(&jobs_.at(index));
    return index;
}

FolderReadAhead::Folder FolderReadAhead::subfolderOf(Folder& folder, Subfolder subfolder) {
    Folder below{.path = std::move(subfolder.path), .identity = subfolder.identity, .parent = &folder};
    below.place = folder.place;
    below.place.push_back(static_cast<std::uint32_t>(subfolder.item));
    return below;
}

// A job for each folder added, each reading whichever queued folder comes first in the walk.
void FolderReadAhead::run() {
    Folder* next = nullptr;
    {
        std::lock_guard guard(lock_);
        while (!ending_ && !next && !queued_.empty()) {
            Folder* first = *queued_.begin();
            queued_.erase(queued_.begin());
            if (isDropped(*first)) {
                first->stage = Stage::dropped;
                continue;
            }
            first->stage = Stage::reading;
            next = first;
        }
    }
    if (next) read(*next);
}

// Reads a folder whose stage the caller set to `reading`.
void FolderReadAhead::read(Folder& folder) {
    thread_local std::vector<std::uint64_t> buffer(4096);
    auto listing = platform::FolderListing::readFolderAt(folder.path, folder.identity, rules_.skipHidden, credentials_, buffer);
    {
        // Written before any subfolder is added: their reads look it up.
        std::lock_guard guard(lock_);
        folder.identity = platform::FolderListing::Identity{listing.device, listing.inode};
    }
    std::vector<Subfolder> subfolders;
    for (std::size_t i = 0; i < listing.items.size(); ++i) {
        const platform::ResourceValues& item = listing.items[i];
        if (!item.isDirectory || (item.isPackage && rules_.skipPackageDescendants) || isLoop(folder, item)) continue;
        subfolders.push_back({i, childPath(folder.path, item.name), {item.device, item.inode}});
    }
    std::lock_guard guard(lock_);
    if (ending_ || isDropped(folder)) {
        folder.stage = Stage::dropped;
        readDone_.notify_all();
        return;
    }
    waitingItems_ += listing.items.size();
    folder.listing = std::move(listing);
    folder.subfolders = std::move(subfolders);
    folder.stage = Stage::read;
    if (waitingItems_ < readAheadItems) spawnSubfolders(folder);
    readDone_.notify_all();
}

platform::FolderListing FolderReadAhead::take(Folder& folder) {
    std::unique_lock guard(lock_);
    if (folder.stage == Stage::queued) {
        queued_.erase(&folder);
        folder.stage = Stage::reading;
        guard.unlock();
        read(folder);
        guard.lock();
    }
    readDone_.wait(guard, [&] { return folder.stage != Stage::reading; });
    platform::FolderListing listing = std::move(folder.listing);
    waitingItems_ -= listing.items.size();
    folder.stage = Stage::taken;
    // The walk is in it now: its subfolders come next, however much waits.
    spawnSubfolders(folder);
    return listing;
}

// With the lock held.
void FolderReadAhead::spawnSubfolders(Folder& folder) {
    if (folder.spawned || ending_) return;
    folder.spawned = true;
    for (Subfolder& subfolder : folder.subfolders)
        folder.jobs.emplace_back(subfolder.item, add(subfolderOf(folder, std::move(subfolder))));
    folder.subfolders.clear();
    folder.subfolders.shrink_to_fit();
}

// With the lock held: whether the walk skipped this folder or one above it.
bool FolderReadAhead::isDropped(const Folder& folder) const {
    for (const Folder* above = &folder; above; above = above->parent)
        if (above->skipped) return true;
    return false;
}

// A folder that is its own ancestor (a bind mount of a parent) is never entered, as in the walk.
bool FolderReadAhead::isLoop(const Folder& folder, const platform::ResourceValues& item) const {
    for (const Folder* above = &folder; above; above = above->parent)
        if (above->identity == platform::FolderListing::Identity{item.device, item.inode}) return true;
    return false;
}

}  // namespace sweepora

#include "App/Service/Scan/FolderReadAhead.h"

#include <algorithm>
#include <thread>

#include "Platform/Foundation/Path.h"

namespace sweepora {

FolderReadAhead::FolderReadAhead() : reads_([this](std::size_t&, std::size_t, FolderJobs<std::size_t>&) { run(); }) {}

FolderReadAhead::~FolderReadAhead() {
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    reads_.finished();
}

platform::FolderListing FolderReadAhead::begin(const std::string& root, Rules rules,
                                               const platform::detail::Credentials& credentials, Token& token) {
    rules_ = rules;
    credentials_ = credentials;
    {
        std::lock_guard guard(lock_);
        token = add({.path = root});
    }
    return take(token);
}

platform::FolderListing FolderReadAhead::enter(Token parent, std::size_t item, const std::string& path,
                                               platform::FolderListing::Identity identity, Token& token) {
    {
        std::lock_guard guard(lock_);
        Folder& folder = folders_[parent];
        // A folder not read ahead (none should be) is read now, with the same checks.
        const auto added = jobOf(folder, item);
        token = added ? *added : add(subfolderOf(folder, {item, path, identity}));
    }
    return take(token);
}

void FolderReadAhead::skip(Token parent, std::size_t item) {
    std::lock_guard guard(lock_);
    const auto added = jobOf(folders_[parent], item);
    if (!added) return;
    Folder& skipped = folders_[*added];
    skipped.skipped = true;
    if (skipped.stage == Stage::read) {
        waitingItems_ -= skipped.listing.items.size();
        skipped.listing = {};
    }
    // One being read is dropped by its reader; those below it are dropped when their turn comes.
    if (skipped.stage == Stage::queued) queued_.erase(&skipped);
    if (skipped.stage == Stage::queued || skipped.stage == Stage::read) skipped.stage = Stage::dropped;
}

// With the lock held: the folder added for items[item] of `folder`, added in the order of the items.
std::optional<std::size_t> FolderReadAhead::jobOf(const Folder& folder, std::size_t item) {
    const auto found = std::lower_bound(folder.added.begin(), folder.added.end(), item,
                                        [](const auto& entry, std::size_t wanted) { return entry.first < wanted; });
    if (found == folder.added.end() || found->first != item) return std::nullopt;
    return found->second;
}

// With the lock held; a reader takes it up after the next startReads().
std::size_t FolderReadAhead::add(Folder folder) {
    folders_.push_back(std::move(folder));
    queued_.insert(&folders_.back());
    return folders_.size() - 1;
}

FolderReadAhead::Folder FolderReadAhead::subfolderOf(Folder& folder, Subfolder subfolder) {
    Folder below{.path = std::move(subfolder.path), .identity = subfolder.identity, .parent = &folder};
    below.place = folder.place;
    below.place.push_back(static_cast<std::uint32_t>(subfolder.item));
    return below;
}

// Starts a reader for each queued folder, up to one a core; without the lock, so the pool is not
// woken while the walk waits for the lock.
void FolderReadAhead::startReads() {
    std::size_t count = 0;
    {
        std::lock_guard guard(lock_);
        if (ending_) return;
        count = std::min(queued_.size(), readers - std::min(readers, activeReaders_));
        activeReaders_ += count;
    }
    for (std::size_t i = 0; i < count; ++i) reads_.spawn(0);
}

// A reader: reads the queued folder that comes first in the walk, and again, until none is left.
void FolderReadAhead::run() {
    for (;;) {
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
            if (!next) {
                --activeReaders_;
                return;
            }
        }
        read(*next);
        startReads();  // its subfolders may keep more cores busy
    }
}

// Reads a folder whose stage the caller set to `reading`; its path, place and parents never change.
void FolderReadAhead::read(Folder& folder) {
    thread_local std::vector<std::uint64_t> buffer(4096);
    auto listing =
        platform::FolderListing::readFolderAt(folder.path, folder.identity, rules_.skipHidden, credentials_, buffer);
    const platform::FolderListing::Identity identity{listing.device, listing.inode};
    std::vector<Subfolder> subfolders;
    for (std::size_t i = 0; i < listing.items.size(); ++i) {
        const platform::ResourceValues& item = listing.items[i];
        if (!item.isDirectory || (item.isPackage && rules_.skipPackageDescendants) || isLoop(folder, identity, item))
            continue;
        subfolders.push_back({i, platform::path::join(folder.path, item.name), {item.device, item.inode}});
    }
    std::lock_guard guard(lock_);
    if (ending_ || isDropped(folder)) {
        folder.stage = Stage::dropped;
        readDone_.notify_all();
        return;
    }
    folder.identity = identity;  // before any subfolder is added: their reads look it up
    waitingItems_ += listing.items.size();
    folder.listing = std::move(listing);
    folder.subfolders = std::move(subfolders);
    folder.stage = Stage::read;
    if (waitingItems_ < readAheadItems) addSubfolders(folder);
    readDone_.notify_all();
}

platform::FolderListing FolderReadAhead::take(std::size_t index) {
    std::unique_lock guard(lock_);
    Folder& folder = folders_[index];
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
    addSubfolders(folder);
    guard.unlock();
    startReads();
    return listing;
}

// With the lock held.
void FolderReadAhead::addSubfolders(Folder& folder) {
    if (folder.subfoldersAdded || ending_) return;
    folder.subfoldersAdded = true;
    for (Subfolder& subfolder : folder.subfolders)
        folder.added.emplace_back(subfolder.item, add(subfolderOf(folder, std::move(subfolder))));
    // Read and its subfolders queued: only its parents, identity and skip are looked at again.
    folder.subfolders = {};
    folder.path = {};
    folder.place = {};
}

// With the lock held: whether the walk skipped this folder or one above it.
bool FolderReadAhead::isDropped(const Folder& folder) const {
    for (const Folder* above = &folder; above; above = above->parent)
        if (above->skipped) return true;
    return false;
}

// A folder that is its own ancestor (a bind mount of a parent) is never entered, as in the walk.
// `identity` is that of `folder`, just read; those above it were set before it was added.
bool FolderReadAhead::isLoop(const Folder& folder, platform::FolderListing::Identity identity,
                             const platform::ResourceValues& item) {
    const platform::FolderListing::Identity of{item.device, item.inode};
    if (of == identity) return true;
    for (const Folder* above = folder.parent; above; above = above->parent)
        if (above->identity == of) return true;
    return false;
}

}  // namespace sweepora

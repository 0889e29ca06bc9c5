#include "App/Service/Scan/FolderReadAhead.h"

#include <algorithm>
#include <thread>

#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

// The bytes a listing holds: its records and the items' names and paths.
std::size_t bytesOf(const platform::FolderListing& listing) {
    std::size_t bytes = sizeof(listing) + listing.items.capacity() * sizeof(platform::ResourceValues) +
                        listing.paths.capacity() * sizeof(std::string) +
                        listing.unread.capacity() * sizeof(platform::FolderListing::Unread);
    for (const platform::ResourceValues& item : listing.items) bytes += item.name.size();
    for (const std::string& path : listing.paths) bytes += path.size();
    return bytes;
}

}  // namespace

FolderReadAhead::FolderReadAhead(std::size_t budget)
    : budget_(budget), reads_([this](std::size_t&, std::size_t, FolderJobs<std::size_t>&) { run(); }) {}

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
        // A folder not queued when its parent was read (none should be) is read now, with the same checks.
        const auto added = jobOf(folder, item);
        token =
            added
                ? *added
                : add({.parent = &folder, .identity = identity, .path = path, .place = {static_cast<std::uint32_t>(item)}});
    }
    return take(token);
}

void FolderReadAhead::skip(Token parent, std::size_t item) {
    std::lock_guard guard(lock_);
    const auto added = jobOf(folders_[parent], item);
    if (!added) return;
    Folder& skipped = folders_[*added];
    skipped.skipped = true;
    // One being read is dropped by its reader; those below it are dropped when their turn comes.
    if (skipped.stage == Stage::queued) queued_.erase(&skipped);
    if (skipped.stage == Stage::queued || skipped.stage == Stage::read) release(skipped, Stage::dropped);
}

// With the lock held: the folder added for items[item] of `folder`, added in the order of the items.
std::optional<std::size_t> FolderReadAhead::jobOf(const Folder& folder, std::size_t item) {
    const auto found = std::lower_bound(folder.added.begin(), folder.added.end(), item,
                                        [](const auto& entry, std::size_t wanted) { return entry.first < wanted; });
    if (found == folder.added.end() || found->first != item) return std::nullopt;
    return found->second;
}

// With the lock held; a reader takes it up once one is started.
std::size_t FolderReadAhead::add(Folder folder) {
    folder.bytes = folder.path.size() + folder.place.size() * sizeof(std::uint32_t);
    heldBytes_ += folder.bytes;
    folders_.push_back(std::move(folder));
    queued_.insert(&folders_.back());
    return folders_.size() - 1;
}

// With the lock held: lets go of what the folder holds, as it leaves for `stage`.
void FolderReadAhead::release(Folder& folder, Stage stage) {
    heldBytes_ -= folder.bytes;
    folder.bytes = 0;
    folder.path = {};
    folder.place = {};
    folder.listing.reset();
    folder.stage = stage;
}

// With the lock held: how many more readers to start. None while the walk has yet to take half of
// the budget, so the readers stopped at the budget start again together rather than one by one.
std::size_t FolderReadAhead::readersWanted() const {
    if (ending_ || heldBytes_ >= budget_ / 2) return 0;
    return std::min(queued_.size(), readers - std::min(readers, activeReaders_));
}

// Without the lock, so the pool is not woken while the walk waits for the lock.
void FolderReadAhead::startReaders(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) reads_.spawn(0);
}

// A reader: reads the queued folder that comes first in the walk, and again, until none is left or
// the budget is spent.
void FolderReadAhead::run() {
    for (;;) {
        Folder* next = nullptr;
        std::size_t more = 0;
        {
            std::lock_guard guard(lock_);
            while (!ending_ && !next && !queued_.empty() && heldBytes_ < budget_) {
                Folder* first = *queued_.begin();
                queued_.erase(queued_.begin());
                if (isDropped(*first)) {
                    release(*first, Stage::dropped);
                    continue;
                }
                first->stage = Stage::reading;
                next = first;
            }
            if (!next) {
                --activeReaders_;
                return;
            }
            more = readersWanted();
            activeReaders_ += more;
        }
        startReaders(more);  // the folders queued may keep more cores busy
        read(*next);
    }
}

// Reads a folder whose stage the caller set to `reading`; its path, place and parents never change.
void FolderReadAhead::read(Folder& folder) {
    thread_local std::vector<std::uint64_t> buffer(4096);
    auto listing = std::make_unique<platform::FolderListing>(
        platform::FolderListing::readFolderAt(folder.path, folder.identity, rules_.skipHidden, credentials_, buffer));
    const platform::FolderListing::Identity identity{listing->device, listing->inode};
    std::vector<Folder> subfolders;
    for (std::size_t i = 0; i < listing->items.size(); ++i) {
        const platform::ResourceValues& item = listing->items[i];
        if (!item.isDirectory || (item.isPackage && rules_.skipPackageDescendants) || isLoop(folder, identity, item))
            continue;
        Folder& below = subfolders.emplace_back(
            Folder{.parent = &folder, .identity = {{item.device, item.inode}}, .path = listing->paths[i], .place = {}});
        below.place.reserve(folder.place.size() + 1);
        below.place = folder.place;
        below.place.push_back(static_cast<std::uint32_t>(i));
    }
    const std::size_t bytes = bytesOf(*listing);
    std::lock_guard guard(lock_);
    if (ending_ || isDropped(folder)) {
        release(folder, Stage::dropped);
        readDone_.notify_all();
        return;
    }
    release(folder, Stage::read);
    folder.identity = identity;  // before any subfolder is added: their reads look it up
    folder.listing = std::move(listing);
    folder.bytes = bytes;
    heldBytes_ += bytes;
    for (Folder& below : subfolders) {
        const std::size_t item = below.place.back();
        folder.added.emplace_back(item, add(std::move(below)));
    }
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
    platform::FolderListing listing = std::move(*folder.listing);
    release(folder, Stage::taken);
    const std::size_t more = readersWanted();
    activeReaders_ += more;
    guard.unlock();
    startReaders(more);
    return listing;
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

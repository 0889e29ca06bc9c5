#include "App/Service/Scan/FolderReadAhead.h"

#include <algorithm>
#include <utility>

#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

// Orders the queue's heap, whose top comes first in the walk (depth first, items in order).
template <typename Folder>
bool laterInWalk(const Folder* a, const Folder* b) {
    return b->place < a->place;
}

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
    : budget_(budget),
      reads_([this](std::size_t& first, std::size_t, FolderJobs<std::size_t>&) { run(folderOf(first)); }) {}

FolderReadAhead::~FolderReadAhead() {
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    reads_.finished();
    // Letting go of the folders is no part of the walk: a pool thread does it, folder by folder (a
    // deep tree would overflow the stack).
    if (!root_) return;
    auto folders = std::make_shared<std::vector<std::unique_ptr<Folder>>>();
    folders->push_back(std::move(root_));
    platform::DispatchQueue::global(platform::QoS::utility).async([folders] {
        while (!folders->empty()) {
            std::unique_ptr<Folder> folder = std::move(folders->back());
            folders->pop_back();
            for (auto& below : folder->subfolders) folders->push_back(std::move(below));
        }
    });
}

platform::FolderListing FolderReadAhead::begin(const std::string& root, Rules rules,
                                               const platform::detail::Credentials& credentials, Token& token) {
    rules_ = rules;
    credentials_ = credentials;
    root_ = std::make_unique<Folder>();
    root_->path = root;
    {
        std::lock_guard guard(lock_);
        queue(*root_);
    }
    token = tokenOf(*root_);
    return take(*root_);
}

platform::FolderListing FolderReadAhead::enter(Token parent, std::size_t item, const std::string& path,
                                               platform::FolderListing::Identity identity, Token& token) {
    Folder& folder = *folderOf(parent);
    Folder* below = subfolderOf(folder, item);
    if (!below) {
        // A folder not queued when its parent was read (none should be) is read now, with the same checks.
        auto added = std::make_unique<Folder>();
        added->parent = &folder;
        added->item = static_cast<std::uint32_t>(item);
        added->identity = identity;
        added->path = path;
        added->place = {static_cast<std::uint32_t>(item)};
        below = added.get();
        const auto at = std::lower_bound(folder.subfolders.begin(), folder.subfolders.end(), item,
                                         [](const auto& entry, std::size_t wanted) { return entry->item < wanted; });
        std::lock_guard guard(lock_);
        folder.subfolders.insert(at, std::move(added));
        queue(*below);
    }
    token = tokenOf(*below);
    return take(*below);
}

void FolderReadAhead::skip(Token parent, std::size_t item) {
    Folder* skipped = subfolderOf(*folderOf(parent), item);
    if (!skipped) return;
    std::vector<std::unique_ptr<platform::FolderListing>> unused;  // let go of after the lock
    std::lock_guard guard(lock_);
    skipped->skipped = true;
    // What was read ahead at it and below it goes back to the budget; one being read is dropped by
    // its reader.
    for (std::vector<Folder*> below{skipped}; !below.empty();) {
        Folder* folder = below.back();
        below.pop_back();
        const Stage stage = folder->stage;
        if (stage == Stage::queued) --queuedCount_;
        if (stage == Stage::read) {
            heldBytes_ -= folder->bytes;
            folder->bytes = 0;
            unused.push_back(std::move(folder->listing));
            for (const auto& inside : folder->subfolders) below.push_back(inside.get());
        }
        if (stage == Stage::queued || stage == Stage::read) folder->stage = Stage::dropped;
    }
}

void FolderReadAhead::leave(Token folder, platform::FolderListing&& listing) {
    Folder& left = *folderOf(folder);
    *left.listing = std::move(listing);
    left.nextLeft = left_.load(std::memory_order_relaxed);
    while (!left_.compare_exchange_weak(left.nextLeft, &left, std::memory_order_release, std::memory_order_relaxed)) {}
}

// The listings the walk is done with, let go of by a reader (what is left, with the folders after the walk).
void FolderReadAhead::letGoOfLeft() {
    for (Folder* folder = left_.exchange(nullptr, std::memory_order_acquire); folder;) {
        Folder* next = folder->nextLeft;
        folder->listing.reset();
        folder = next;
    }
}

// The subfolder queued for items[item] of `folder`, which the walk took.
FolderReadAhead::Folder* FolderReadAhead::subfolderOf(const Folder& folder, std::size_t item) {
    const auto found = std::lower_bound(folder.subfolders.begin(), folder.subfolders.end(), item,
                                        [](const auto& entry, std::size_t wanted) { return entry->item < wanted; });
    return found != folder.subfolders.end() && (*found)->item == item ? found->get() : nullptr;
}

// With the lock held; a reader takes it up once one is started.
void FolderReadAhead::queue(Folder& folder) {
    queue_.push_back(&folder);
    std::push_heap(queue_.begin(), queue_.end(), laterInWalk<Folder>);
    ++queuedCount_;
}

// With the lock held: how many more readers to start. None while the walk has yet to take half of
// the budget, so the readers stopped at the budget start again together rather than one by one.
std::size_t FolderReadAhead::readersWanted() const {
    if (ending_ || heldBytes_ >= budget_ / 2) return 0;
    return std::min(queuedCount_.load(), readers - std::min(readers, activeReaders_.load()));
}

// Starts the readers wanted; the pool is woken after the lock is let go of, so that the walk does
// not wait for it.
void FolderReadAhead::startReaders() {
    // A look without the lock first: mostly every reader is busy, or none is wanted.
    if (heldBytes_ >= budget_ / 2 || activeReaders_ >= readers || queuedCount_ == 0) return;
    std::size_t count = 0;
    {
        std::lock_guard guard(lock_);
        count = readersWanted();
        activeReaders_ += count;
    }
    for (std::size_t i = 0; i < count; ++i) reads_.spawn(0);
}

// A reader: reads the queued folder that comes first in the walk, and again, until none is left or
// the budget is spent. After a few folders it gives its pool thread back for a turn, to the nodes'
// builders and whatever else waits, and a new reader goes on. `folder`: the one to read first,
// marked as being read with its place still in it, or none.
void FolderReadAhead::run(Folder* folder) {
    std::vector<std::uint32_t> place;
    if (folder) {
        place = std::move(folder->place);
    } else {
        std::lock_guard guard(lock_);
        folder = nextToRead(place);
    }
    for (std::size_t count = 1; folder; ++count) {
        startReaders();  // the folders still queued may keep more cores busy
        letGoOfLeft();
        // What it does not hand over is let go of after the lock.
        Reading reading = read(*folder, place);
        place = {};  // let go of before the lock, as the next one is moved in
        std::unique_lock guard(lock_);
        handOver(*folder, reading);
        folder = nextToRead(place);
        if (folder && count == foldersPerTurn) {
            folder->place = std::move(place);
            guard.unlock();
            reads_.spawn(tokenOf(*folder));
            return;
        }
    }
}

// With the lock held: the folder a reader reads next, marked as being read, with its place in
// `place`; or none, and the reader stops.
FolderReadAhead::Folder* FolderReadAhead::nextToRead(std::vector<std::uint32_t>& place) {
    while (!ending_ && !queue_.empty() && heldBytes_ < budget_) {
        Folder* first = queue_.front();
        std::pop_heap(queue_.begin(), queue_.end(), laterInWalk<Folder>);
        queue_.pop_back();
        place = std::move(first->place);
        if (first->stage != Stage::queued) continue;  // taken up by the walk, or skipped
        --queuedCount_;
        if (isDropped(*first)) {
            first->stage = Stage::dropped;
            continue;
        }
        first->stage = Stage::reading;
        return first;
    }
    --activeReaders_;
    return nullptr;
}

// Reads a folder whose stage the caller set to `reading`, at `place` in the walk; without the lock
// (its path and identity, and those above it, no longer change).
FolderReadAhead::Reading FolderReadAhead::read(Folder& folder, const std::vector<std::uint32_t>& place) const {
    thread_local std::vector<std::uint64_t> buffer(4096);
    Reading reading;
    reading.listing = std::make_unique<platform::FolderListing>(
        platform::FolderListing::readFolderAt(folder.path, folder.identity, rules_.skipHidden, credentials_, buffer,
                                              [this](std::size_t count, const auto& part) { inPieces(count, part); }));
    const platform::FolderListing& listing = *reading.listing;
    const platform::FolderListing::Identity identity{listing.device, listing.inode};
    for (std::size_t i = 0; i < listing.items.size(); ++i) {
        const platform::ResourceValues& item = listing.items[i];
        if (!item.isDirectory || (item.isPackage && rules_.skipPackageDescendants) || isLoop(folder, identity, item))
            continue;
        auto& below = reading.subfolders.emplace_back(std::make_unique<Folder>());
        below->parent = &folder;
        below->item = static_cast<std::uint32_t>(i);
        below->identity = {item.device, item.inode};
        below->path = listing.paths[i];
        below->place.reserve(place.size() + 1);
        below->place = place;
        below->place.push_back(below->item);
    }
    reading.bytes = bytesOf(listing);
    return reading;
}

// The records of a large folder are read on several cores, a piece at a time: helpers on the pool
// take pieces while the reader takes them too, until none is left; then it waits for those under way.
// The helpers share what they need, as one may start only after the last piece is taken.
void FolderReadAhead::inPieces(std::size_t count, const std::function<void(std::size_t, std::size_t)>& part) const {
    struct Shared {
        const std::function<void(std::size_t, std::size_t)>& part;
        const std::size_t count, pieces;
        std::atomic<std::size_t> next = 0;
        std::mutex lock;
        std::condition_variable allRead;
        std::size_t read = 0;  // guarded by the lock

        void takePieces() {
            for (std::size_t piece; (piece = next++) < pieces;) {
                part(piece * pieceItems, std::min(count, (piece + 1) * pieceItems));
                std::lock_guard guard(lock);
                if (++read == pieces) allRead.notify_all();
            }
        }
    };
    const std::size_t pieces = (count + pieceItems - 1) / pieceItems;
    if (pieces < 2) return part(0, count);
    auto shared = std::make_shared<Shared>(part, count, pieces);
    const auto queue = platform::DispatchQueue::global(platform::QoS::userInitiated);
    for (std::size_t i = 1; i < std::min(pieces, readers); ++i) queue.async([shared] { shared->takePieces(); });
    shared->takePieces();
    std::unique_lock guard(shared->lock);
    shared->allRead.wait(guard, [&] { return shared->read == pieces; });
}

// With the lock held: gives the walk what reading `folder` gave, and queues its subfolders; what the
// walk no longer needs stays in `reading`.
void FolderReadAhead::handOver(Folder& folder, Reading& reading) {
    folder.path = {};
    if (ending_ || isDropped(folder)) {
        folder.stage = Stage::dropped;
    } else {
        // Its subfolders' reads look its identity up.
        folder.identity = {reading.listing->device, reading.listing->inode};
        folder.listing = std::move(reading.listing);
        folder.bytes = reading.bytes;
        heldBytes_ += reading.bytes;
        folder.subfolders = std::move(reading.subfolders);
        for (auto& below : folder.subfolders) queue(*below);
        folder.stage.store(Stage::read, std::memory_order_release);
    }
    readDone_.notify_all();
}

// The listing of `folder` for the walk: at once when it was read, else once it is (here, when no
// reader began it).
platform::FolderListing FolderReadAhead::take(Folder& folder) {
    if (folder.stage.load(std::memory_order_acquire) != Stage::read) {
        std::unique_lock guard(lock_);
        if (folder.stage == Stage::queued) {
            folder.stage = Stage::reading;
            --queuedCount_;
            const std::vector<std::uint32_t> place = folder.place;  // it stays queued, passed over
            guard.unlock();
            Reading reading = read(folder, place);
            guard.lock();
            handOver(folder, reading);
        }
        readDone_.wait(guard, [&] { return folder.stage != Stage::reading; });
    }
    platform::FolderListing listing = std::move(*folder.listing);
    folder.stage.store(Stage::taken, std::memory_order_relaxed);
    heldBytes_ -= folder.bytes;
    folder.bytes = 0;
    startReaders();
    return listing;
}

// With the lock held: whether the walk skipped this folder or one above it. The walk entered every
// folder above one it took, and skips none of them.
bool FolderReadAhead::isDropped(const Folder& folder) const {
    for (const Folder* above = &folder; above && above->stage != Stage::taken; above = above->parent)
        if (above->skipped) return true;
    return false;
}

// A folder that is its own ancestor (a bind mount of a parent) is never entered, as in the walk.
// `identity` is that of `folder`, just read; those above it were set before it was queued.
bool FolderReadAhead::isLoop(const Folder& folder, platform::FolderListing::Identity identity,
                             const platform::ResourceValues& item) {
    const platform::FolderListing::Identity of{item.device, item.inode};
    if (of == identity) return true;
    for (const Folder* above = folder.parent; above; above = above->parent)
        if (above->identity == of) return true;
    return false;
}

}  // namespace sweepora

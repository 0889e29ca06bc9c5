/*
 * Runs a depth-first walk on an explicit stack of folder listings, so that it can pause after each
 * item. Each call to next() first settles the folder returned by the call before, entering or
 * skipping it, then takes an item from the top frame, popping frames that are used up. Putting the
 * entry off like this is what lets skipDescendants() act on an item the caller has already seen.
 * Listings are read here through the parent's descriptor or come from a FolderSource, and both
 * ways meet in push().
 */
#include "Platform/Foundation/DirectoryEnumerator.h"

#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/SystemError.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

// Frames hold plain descriptors, so whoever drops a frame closes its descriptor: push() for a
// failed listing, next() for a finished one, the destructor for a walk given up midway.
struct DirectoryEnumerator::State {
    struct Frame {
        int fd = -1;  // read here, not through the source: its items are opened from it
        std::string path;
        FolderListing listing;
        FolderSource::Token token = 0;
        std::size_t next = 0;        // the next item
        std::size_t nextUnread = 0;  // the next unread item to report
    };

    // The folder last returned, entered at the next call unless its descendants were skipped.
    struct Descent {
        // Index in the parent's listing, by which a source is told which child to enter or skip.
        std::size_t item;
        std::string name, path;
        std::uint64_t device = 0, inode = 0;
    };

    std::string root;
    DirectoryEnumerationOptions options;
    ErrorHandler errorHandler;
    std::shared_ptr<FolderSource> source;
    // Write access is answered for the user the walk began as.
    detail::Credentials credentials = detail::Credentials::current();
    std::vector<std::uint64_t> listingBuffer;
    std::vector<Frame> stack;
    std::optional<Descent> descent;
    int currentLevel = 0;
    bool started = false;
    bool ended = false;
    bool skipCurrent = false;

    ~State() {
        for (Frame& frame : stack)
            if (frame.fd >= 0) close(frame.fd);
    }

    // Reports what cannot be read; false ends the walk.
    bool report(const std::string& path, std::error_code error) {
        // Without a handler, errors are passed over and the walk goes on.
        if (errorHandler && !errorHandler(path, error)) {
            ended = true;
            return false;
        }
        return true;
    }

    // A folder read by the source, or here from its parent's descriptor (the root from the working folder).
    void push(Frame frame) {
        // A folder that failed never gets onto the stack, so the walk carries on with its parent's
        // next item unless the handler ended it.
        if (frame.listing.error) {
            if (frame.fd >= 0) close(frame.fd);
            report(frame.path, frame.listing.error);
            return;
        }
        stack.push_back(std::move(frame));
    }

    // `identity` is the folder's device and inode as its parent listed them (none for the root).
    void readHere(int parentFd, const std::string& name, std::string path, std::optional<FolderListing::Identity> identity) {
        Frame frame;
        frame.path = std::move(path);
        // O_NOFOLLOW makes the open fail if the folder was replaced by a link after it was listed;
        // that failure is reported like any other. It holds for the root too: a root that is
        // itself a link is not walked.
        frame.fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (frame.fd < 0) {
            frame.listing.error = lastError();
        } else {
            // One buffer of 4096 eight-byte words (32 KiB) serves the whole walk, allocated only
            // when a folder is first read here.
            if (listingBuffer.empty()) listingBuffer.resize(4096);
            frame.listing = FolderListing::read(frame.fd, options.skipsHiddenFiles, credentials, listingBuffer);
            std::tie(frame.listing.device, frame.listing.inode) =
                identity ? *identity : FolderListing::identityOf(frame.fd);
        }
        push(std::move(frame));
    }

    void begin() {
        if (!source) return readHere(AT_FDCWD, root, root, std::nullopt);
        Frame frame;
        frame.path = root;
        const FolderSource::Rules rules{options.skipsHiddenFiles, options.skipsPackageDescendants};
        frame.listing = source->begin(root, rules, credentials, frame.token);
        push(std::move(frame));
    }

    void enter(Descent& into) {
        // This reference points into the stack, which push() may reallocate, so it must not be
        // used after a push.
        Frame& parent = stack.back();
        if (!source)
            return readHere(parent.fd, into.name, std::move(into.path), FolderListing::Identity{into.device, into.inode});
        Frame frame;
        frame.listing = source->enter(parent.token, into.item, into.path, {into.device, into.inode}, frame.token);
        frame.path = std::move(into.path);
        push(std::move(frame));
    }

    bool shouldEnter(const ResourceValues& v) const {
        if (!v.isDirectory || options.skipsSubdirectoryDescendants) return false;
        if (v.isPackage && options.skipsPackageDescendants) return false;
        // A folder that is its own ancestor (a bind mount of a parent) would never end.
        for (const Frame& frame : stack)
            if (frame.listing.device == v.device && frame.listing.inode == v.inode) return false;
        return true;
    }

    // Reports the unread items placed before the next one; false when the walk ended.
    bool reportUnread(Frame& frame) {
        const auto& unread = frame.listing.unread;
        // An entry with before == 2 is reported once items 0 and 1 have been returned. The loop
        // stops at the first later entry, so it relies on the list being ordered by position.
        // Entries placed after the last item are reported before the frame is popped.
        for (; frame.nextUnread < unread.size() && unread[frame.nextUnread].before <= frame.next; ++frame.nextUnread)
            if (!report(path::join(frame.path, unread[frame.nextUnread].name), unread[frame.nextUnread].error))
                return false;
        return true;
    }

    std::optional<Entry> next() {
        if (ended) return std::nullopt;
        if (!started) {
            started = true;
            begin();
        } else if (descent) {
            // The top frame is still the one that listed this folder, since nothing is pushed or
            // popped between calls.
            if (!skipCurrent)
                enter(*descent);
            else if (source)
                source->skip(stack.back().token, descent->item);
        }
        // Cleared only after enter(), which moves the path out of the descent. Resetting
        // skipCurrent makes a skip count for one item, and gives a skip asked for before the first
        // item no effect.
        descent.reset();
        skipCurrent = false;
        while (!ended && !stack.empty()) {
            Frame& frame = stack.back();
            if (!reportUnread(frame)) return std::nullopt;
            if (frame.next == frame.listing.items.size()) {
                if (frame.fd >= 0) close(frame.fd);
                // The listing goes back to the source before the pop, which destroys the frame.
                if (source) source->leave(frame.token, std::move(frame.listing));
                stack.pop_back();
                continue;
            }
            const std::size_t item = frame.next++;
            ResourceValues& values = frame.listing.items[item];
            auto& paths = frame.listing.paths;
            // Braced initialisers are evaluated in order, so the name is joined into the path
            // before the values holding it are moved away. The slot in the listing must not be
            // read after this.
            Entry entry{paths.empty() ? path::join(frame.path, values.name) : std::move(paths[item]), std::move(values)};
            const ResourceValues& v = entry.values;
            // The name and path are copied because the entry itself goes to the caller, who may
            // change or destroy it before the next call.
            if (shouldEnter(v)) descent = Descent{item, v.name, entry.path, v.device, v.inode};
            currentLevel = static_cast<int>(stack.size());
            return entry;
        }
        ended = true;
        return std::nullopt;
    }
};

DirectoryEnumerator::DirectoryEnumerator(std::string root, DirectoryEnumerationOptions options,
                                         ErrorHandler errorHandler, std::shared_ptr<FolderSource> source)
    : state_(std::make_unique<State>()) {
    state_->root = std::move(root);
    state_->options = options;
    state_->errorHandler = std::move(errorHandler);
    if (!options.skipsSubdirectoryDescendants) state_->source = std::move(source);
}

DirectoryEnumerator::~DirectoryEnumerator() = default;

std::optional<DirectoryEnumerator::Entry> DirectoryEnumerator::nextObject() { return state_->next(); }

int DirectoryEnumerator::level() const { return state_->currentLevel; }

void DirectoryEnumerator::skipDescendants() { state_->skipCurrent = true; }

const DeletionCheck::FolderAccess* DirectoryEnumerator::folderAccess() {
    if (state_->stack.empty()) return nullptr;
    auto& frame = state_->stack.back();
    // Looked up on first request and kept with the listing. A frame without a descriptor has only
    // the access its source supplied, so the answer may be null. The pointer leads into the frame
    // and is good only until the next nextObject(), which may pop or move it.
    if (!frame.listing.access && frame.fd >= 0) frame.listing.access = DeletionCheck::FolderAccess::ofOpen(frame.fd);
    return frame.listing.access ? &*frame.listing.access : nullptr;
}

}  // namespace platform

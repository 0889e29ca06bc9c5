#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "App/Service/Scan/FolderJobs.h"
#include "Platform/Foundation/FolderListing.h"

namespace sweepora {

// Reads the folders of one walk ahead of it on all cores, while the walk (a DirectoryEnumerator on
// its own thread) still meets them in its order. Each folder read queues the folders the walk will
// enter below it; up to one reader a core (jobs on the shared pool, FolderJobs) reads the queued
// folder that comes first in the walk, then the next, so what is read is the stretch of the walk
// just ahead of it. A folder the walk needs before any core began it is read on the walk's thread,
// and a folder the walk skips is dropped with what lies below it. The readers stop once the folders
// read and not yet taken hold `budget` bytes, and start again once the walk has taken half of that,
// so memory stays bounded however fast the cores are. A large folder's records are read in pieces on
// several cores. The walk takes a folder read without waiting for the readers, and the listings it
// is done with are let go of on their threads.
class FolderReadAhead final : public platform::FolderSource {
public:
    static constexpr std::size_t readAheadBytes = std::size_t{16} << 20;
    static constexpr std::size_t foldersPerTurn = 16;
    static constexpr std::size_t pieceItems = 512;  // a large folder's records read on one core at a time

    explicit FolderReadAhead(std::size_t budget = readAheadBytes);
    // Drops what the walk has not taken and waits for the reads under way.
    ~FolderReadAhead() override;

    platform::FolderListing begin(const std::string& root, Rules rules,
                                  const platform::detail::Credentials& credentials, Token& token) override;
    platform::FolderListing enter(Token parent, std::size_t item, const std::string& path,
                                  platform::FolderListing::Identity identity, Token& token) override;
    void skip(Token parent, std::size_t item) override;
    void leave(Token folder, platform::FolderListing&& listing) override;

    // The bytes of the listings read ahead and not yet taken: what the budget bounds.
    std::size_t heldBytes() const { return heldBytes_; }

private:
    enum class Stage : std::uint8_t { queued, reading, read, taken, dropped };
    // A folder of the walk; a token is its address. Its parent and item never change; its reader sets
    // its identity, listing and subfolders before its stage becomes `read`, and from then on only the
    // walk changes them.
    struct Folder {
        Folder* parent = nullptr;
        std::uint32_t item = 0;                                       // its place among its parent's items
        std::optional<platform::FolderListing::Identity> identity{};  // none: the root, until read
        std::string path{};                                           // until read
        std::vector<std::uint32_t> place{};  // while queued: the item of each folder from the root's down to it
        std::atomic<Stage> stage = Stage::queued;
        bool skipped = false;                                // guarded by the lock
        std::size_t bytes = 0;                               // its listing's, while held
        std::unique_ptr<platform::FolderListing> listing{};  // read, until taken and again once left
        std::vector<std::unique_ptr<Folder>> subfolders{};   // those the walk enters, in the order of their items
        Folder* nextLeft = nullptr;                          // in the list of folders left
    };
    // What reading a folder gave, until it is handed over.
    struct Reading {
        std::unique_ptr<platform::FolderListing> listing;
        std::size_t bytes = 0;
        std::vector<std::unique_ptr<Folder>> subfolders;
    };

    static Folder* folderOf(Token token) { return reinterpret_cast<Folder*>(token); }
    static Token tokenOf(Folder& folder) { return reinterpret_cast<Token>(&folder); }
    static Folder* subfolderOf(const Folder& folder, std::size_t item);
    void queue(Folder& folder);
    std::size_t readersWanted() const;
    void startReaders();
    void run(Folder* folder);
    Folder* nextToRead(std::vector<std::uint32_t>& place);
    Reading read(Folder& folder, const std::vector<std::uint32_t>& place) const;
    void inPieces(std::size_t count, const std::function<void(std::size_t, std::size_t)>& part) const;
    void handOver(Folder& folder, Reading& reading);
    platform::FolderListing take(Folder& folder);
    void letGoOfLeft();
    bool isDropped(const Folder& folder) const;
    static bool isLoop(const Folder& folder, platform::FolderListing::Identity identity,
                       const platform::ResourceValues& item);

    const std::size_t budget_;
    Rules rules_;
    platform::detail::Credentials credentials_;
    std::unique_ptr<Folder> root_;
    std::mutex lock_;  // guards the queue, the skips and the readers' count
    std::condition_variable readDone_;
    std::vector<Folder*> queue_;  // a heap, first in the walk on top; a folder no longer queued is passed over
    std::atomic<std::size_t> queuedCount_ = 0;
    std::atomic<std::size_t> activeReaders_ = 0;
    std::atomic<std::size_t> heldBytes_ = 0;
    std::atomic<Folder*> left_ = nullptr;  // the folders whose listings wait to be let go of
    bool ending_ = false;
    const std::size_t readers = std::max(1u, std::thread::hardware_concurrency());
    FolderJobs<std::size_t> reads_;  // the readers' turns, each given the folder to read first (or none)
};

}  // namespace sweepora

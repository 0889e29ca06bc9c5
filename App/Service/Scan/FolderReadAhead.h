#pragma once
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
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
// read and not yet taken, with the paths of those queued, hold `budget` bytes, and start again once
// the walk has taken half of that, so memory stays bounded however fast the cores are.
class FolderReadAhead final : public platform::FolderSource {
public:
    static constexpr std::size_t readAheadBytes = std::size_t{16} << 20;

    explicit FolderReadAhead(std::size_t budget = readAheadBytes);
    // Drops what the walk has not taken and waits for the reads under way.
    ~FolderReadAhead() override;

    platform::FolderListing begin(const std::string& root, Rules rules,
                                  const platform::detail::Credentials& credentials, Token& token) override;
    platform::FolderListing enter(Token parent, std::size_t item, const std::string& path,
                                  platform::FolderListing::Identity identity, Token& token) override;
    void skip(Token parent, std::size_t item) override;

private:
    enum class Stage { queued, reading, read, taken, dropped };
    struct Folder {
        Folder* parent = nullptr;
        std::optional<platform::FolderListing::Identity> identity{};  // none: the root, until read
        Stage stage = Stage::queued;
        bool skipped = false;
        std::size_t bytes = 0;               // what it holds now, of the bytes counted against the budget
        std::string path{};                  // until read
        std::vector<std::uint32_t> place{};  // until read: the item of each folder from the root's down to it
        std::unique_ptr<platform::FolderListing> listing{};        // read, until taken
        std::vector<std::pair<std::size_t, std::size_t>> added{};  // item, index of each subfolder queued
    };

    // Folders by their place in the walk (depth first, items in order), each its own entry.
    struct EarlierInWalk {
        bool operator()(const Folder* a, const Folder* b) const {
            return a->place != b->place ? a->place < b->place : std::less<const Folder*>()(a, b);
        }
    };

    std::size_t add(Folder folder);
    void release(Folder& folder, Stage stage);
    std::size_t readersWanted() const;
    void startReaders(std::size_t count);
    void run();
    void read(Folder& folder);
    platform::FolderListing take(std::size_t index);
    static std::optional<std::size_t> jobOf(const Folder& folder, std::size_t item);
    bool isDropped(const Folder& folder) const;
    static bool isLoop(const Folder& folder, platform::FolderListing::Identity identity,
                       const platform::ResourceValues& item);

    const std::size_t budget_;
    Rules rules_;
    platform::detail::Credentials credentials_;
    std::mutex lock_;  // guards the folders (but what never changes once added) and the fields below
    std::condition_variable readDone_;
    std::deque<Folder> folders_;  // places never change; a token is an index
    std::set<Folder*, EarlierInWalk> queued_;
    std::size_t activeReaders_ = 0;
    std::size_t heldBytes_ = 0;
    bool ending_ = false;
    const std::size_t readers = std::max(1u, std::thread::hardware_concurrency());
    FolderJobs<std::size_t> reads_;  // the readers, each reading queued folders first in the walk
};

}  // namespace sweepora

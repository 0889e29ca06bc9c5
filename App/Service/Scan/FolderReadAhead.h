#pragma once
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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
// folder that comes first in the walk, then the next, so the reads keep just ahead of it. A folder the walk needs
// before any core began it is read on the walk's thread, and a folder the walk skips is dropped with
// what lies below it. While more than `readAheadItems` items wait to be taken, a folder's subfolders
// are read only once the walk enters it, so memory stays bounded however fast the cores are.
class FolderReadAhead final : public platform::FolderSource {
public:
    static constexpr std::size_t readAheadItems = std::size_t{1} << 15;

    FolderReadAhead();
    // Drops what the walk has not taken and waits for the reads under way.
    ~FolderReadAhead() override;

    platform::FolderListing begin(const std::string& root, Rules rules,
                                  const platform::detail::Credentials& credentials, Token& token) override;
    platform::FolderListing enter(Token parent, std::size_t item, const std::string& path,
                                  platform::FolderListing::Identity identity, Token& token) override;
    void skip(Token parent, std::size_t item) override;

private:
    enum class Stage { queued, reading, read, taken, dropped };
    struct Subfolder {
        std::size_t item;
        std::string path;
        platform::FolderListing::Identity identity;
    };
    struct Folder {
        std::string path{};  // until read and its subfolders queued, as `place`
        std::optional<platform::FolderListing::Identity> identity{};  // none: the root, until read
        Folder* parent = nullptr;
        std::vector<std::uint32_t> place{};  // the item of each folder from the root's down to it
        Stage stage = Stage::queued;
        bool skipped = false;
        platform::FolderListing listing{};
        std::vector<Subfolder> subfolders{};                       // those the walk enters, until added
        std::vector<std::pair<std::size_t, std::size_t>> added{};  // item, index of each added subfolder
        bool subfoldersAdded = false;
    };

    // Folders by their place in the walk (depth first, items in order), each its own entry.
    struct EarlierInWalk {
        bool operator()(const Folder* a, const Folder* b) const {
            return a->place != b->place ? a->place < b->place : std::less<const Folder*>()(a, b);
        }
    };

    std::size_t add(Folder folder);
    static Folder subfolderOf(Folder& folder, Subfolder subfolder);
    void startReads();
    void run();
    void read(Folder& folder);
    platform::FolderListing take(std::size_t index);
    void addSubfolders(Folder& folder);
    static std::optional<std::size_t> jobOf(const Folder& folder, std::size_t item);
    bool isDropped(const Folder& folder) const;
    static bool isLoop(const Folder& folder, platform::FolderListing::Identity identity,
                       const platform::ResourceValues& item);

    Rules rules_;
    platform::detail::Credentials credentials_;
    std::mutex lock_;  // guards the folders (but what never changes once added) and the fields below
    std::condition_variable readDone_;
    std::deque<Folder> folders_;  // places never change; a token is an index
    std::set<Folder*, EarlierInWalk> queued_;
    std::size_t activeReaders_ = 0;
    std::size_t waitingItems_ = 0;
    bool ending_ = false;
    const std::size_t readers = std::max(1u, std::thread::hardware_concurrency());
    FolderJobs<std::size_t> reads_;  // the readers, each reading queued folders first in the walk
};

}  // namespace sweepora

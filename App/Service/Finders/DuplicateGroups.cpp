// The content comparison of the duplicate finder: equal sizes, then equal leading blocks, then equal
// bytes to the end (read side by side, or by whole-file digests); folders by their subfolders and
// the digests and link targets in each, whatever the files are called.
#include "App/Service/Finders/DuplicateService.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <unordered_set>

#include "App/Service/Finders/DuplicateMembers.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/Digest.h"
#include "Platform/System/FolderContents.h"

namespace sweepora {

namespace {

// Most files that merely share a size already differ here, so most are never read further.
constexpr std::size_t headBlock = 4096;

struct Member {
    DetailInfoPtr node;
    std::string path;
    int64_t size = 0;
    std::optional<std::string> key;  // absent: could not be read, joins no group
    std::optional<platform::ItemIdentity> scanned;  // the identity a file was scanned with
    const FinderWalk::Folder* walked = nullptr;   // what the scan's walk read of a folder
    bool unanswered = false;                     // the walk's reading cannot give its key
    bool whole = false;                          // the key is the digest of all its bytes
    bool digestWanted = false;                   // below a folder that may be a copy: its key needs it
    std::optional<platform::HeldFile> held{};    // kept open from its head to its end
};
using Bucket = std::vector<std::size_t>;  // positions in a member list

constexpr auto keyDigest = platform::DigestAlgorithm::sha256;

// Only the file the walk saw is read: a member swapped for a FIFO, a link or another file since then
// has no digest. A node made elsewhere gets the identity it has now.
std::optional<platform::HeldFile> openMember(const Member& member) {
    const auto identity = member.scanned ? member.scanned : platform::Digest::identityOf(member.path);
    if (!identity || identity->size != member.size) return std::nullopt;
    return platform::HeldFile::open(member.path, *identity);
}

// Descriptors the size groups may keep open at once, all groups together: half of what the process
// may open, the other half left to the rest of the application.
class DescriptorBudget {
public:
    // Takes `count` when that many are left; takes none and says false otherwise.
    static bool take(std::size_t count) {
        std::size_t left = available().load();
        while (left >= count)
            if (available().compare_exchange_weak(left, left - count)) return true;
        return false;
    }
    static void give(std::size_t count) { available() += count; }

private:
    static std::atomic<std::size_t>& available() {
        static std::atomic<std::size_t> left = [] {
            rlimit limit{};
            if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::size_t{256};
            return limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 16 : static_cast<std::size_t>(limit.rlim_cur / 2);
        }();
        return left;
    }
};

// Files no longer than the head are read whole here: their group is confirmed on all their bytes. A
// longer file's head only parts it from files with other heads, so a quick fingerprint does; its
// whole digest confirms it, read from the file kept open when `hold`.
std::optional<std::string> headKey(Member& member, bool hold) {
    auto file = openMember(member);
    if (!file) return std::nullopt;
    if (member.size <= static_cast<int64_t>(headBlock)) {
        member.whole = true;
        return file->digest(keyDigest);
    }
    const auto fingerprint = file->fingerprint(headBlock);
    if (!fingerprint) return std::nullopt;
    if (hold) member.held = std::move(file);
    return std::string(reinterpret_cast<const char*>(&*fingerprint), sizeof *fingerprint);
}

std::optional<std::string> wholeDigest(Member& member) {
    member.whole = true;
    if (member.held) return member.held->digest(keyDigest);
    const auto file = openMember(member);
    return file ? file->digest(keyDigest) : std::nullopt;
}

bool identityBefore(const platform::ItemIdentity& a, const platform::ItemIdentity& b) {
    return std::tie(a.device, a.inode, a.size, a.modified, a.changed) <
           std::tie(b.device, b.inode, b.size, b.modified, b.changed);
}

// The whole-file digests the file groups read, by the identity they were read with: a sorted list of
// the members' own keys, so that no digest is copied until a folder asks for it.
class KnownDigests {
public:
    using Entry = std::pair<platform::ItemIdentity, const std::string*>;
    explicit KnownDigests(std::vector<Entry> known) : known_(std::move(known)) {
        std::sort(known_.begin(), known_.end(), [](const Entry& a, const Entry& b) { return identityBefore(a.first, b.first); });
    }
    std::optional<std::string> of(const std::string& folder, const std::string& name,
                                  const platform::ItemIdentity& identity) const {
        const auto at = std::lower_bound(known_.begin(), known_.end(), identity, [](const Entry& entry, const auto& file) {
            return identityBefore(entry.first, file);
        });
        if (at != known_.end() && at->first == identity) return *at->second;
        return platform::Digest::ofWalkedFile(keyDigest, platform::path::join(folder, name), identity, UINT64_MAX);
    }

private:
    std::vector<Entry> known_;
};

// The members of `bucket` that share a key, in first-seen order; only runs of two or more.
std::vector<Bucket> split(const Bucket& bucket, const std::vector<Member>& members) {
    std::map<std::string, std::size_t> runOfKey;
    std::vector<Bucket> runs;
    for (std::size_t i : bucket) {
        if (!members[i].key) continue;
        auto [at, added] = runOfKey.try_emplace(*members[i].key, runs.size());
        if (added) runs.emplace_back();
        runs[at->second].push_back(i);
    }
    std::erase_if(runs, [](const Bucket& run) { return run.size() < 2; });
    return runs;
}

void computeKeys(std::vector<Member>& members, const Bucket& which,
                 const std::function<std::optional<std::string>(Member& member)>& keyOf) {
    FinderWalk::parallelFor(which.size(), [&](std::size_t k) { members[which[k]].key = keyOf(members[which[k]]); });
}

Bucket all(const std::vector<Bucket>& buckets) {
    Bucket joined;
    for (const Bucket& bucket : buckets) joined.insert(joined.end(), bucket.begin(), bucket.end());
    return joined;
}

// Runs of equal heads this long or shorter, held open, are compared side by side; longer ones by digest.
constexpr std::size_t sideBySideMost = 16;

// The copies among a run of held files with equal heads, read side by side in step: equal bytes all
// the way make copies, and no digest is needed. A file that reads short or changed meanwhile is none.
std::vector<Bucket> sameBytes(const Bucket& run, const std::vector<Member>& files) {
    constexpr std::size_t chunk = 128 * 1024;
    thread_local std::vector<std::unique_ptr<char[]>> buffers;
    while (buffers.size() < run.size()) buffers.push_back(std::make_unique<char[]>(chunk));
    const auto size = static_cast<std::uint64_t>(files[run.front()].size);
    std::vector<std::vector<std::size_t>> classes{std::vector<std::size_t>(run.size())};  // positions in `run`
    for (std::size_t k = 0; k < run.size(); ++k) classes[0][k] = k;
    for (std::uint64_t offset = 0; offset < size && !classes.empty(); offset += chunk) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, size - offset));
        std::vector<std::vector<std::size_t>> parted;
        for (const auto& same : classes) {
            std::vector<std::vector<std::size_t>> parts;
            for (std::size_t k : same) {
                if (files[run[k]].held->readAt(offset, buffers[k].get(), wanted) != wanted) continue;
                const auto part = std::find_if(parts.begin(), parts.end(), [&](const std::vector<std::size_t>& p) {
                    return std::memcmp(buffers[p.front()].get(), buffers[k].get(), wanted) == 0;
                });
                if (part == parts.end()) parts.push_back({k});
                else part->push_back(k);
            }
            for (auto& part : parts)
                if (part.size() > 1) parted.push_back(std::move(part));
        }
        classes = std::move(parted);
    }
    std::vector<Bucket> copies;
    for (const auto& same : classes) {
        Bucket copy;
        for (std::size_t k : same)
            if (files[run[k]].held->unchanged()) copy.push_back(run[k]);
        if (copy.size() > 1) copies.push_back(std::move(copy));
    }
    return copies;
}

// The copies among one size group's files: equal heads, then equal contents where heads agree. A
// longer file stays open between its reads while descriptors allow, so each is opened once.
std::vector<Bucket> copiesAmong(const Bucket& sameSize, std::vector<Member>& files) {
    const bool hold = files[sameSize.front()].size > static_cast<int64_t>(headBlock) &&
                      DescriptorBudget::take(sameSize.size());
    for (std::size_t i : sameSize) files[i].key = headKey(files[i], hold);
    std::vector<Bucket> copies;
    for (Bucket& sameHead : split(sameSize, files)) {
        if (files[sameHead.front()].whole) {
            copies.push_back(std::move(sameHead));
            continue;
        }
        const bool wanted = std::any_of(sameHead.begin(), sameHead.end(), [&](std::size_t i) { return files[i].digestWanted; });
        if (hold && sameHead.size() <= sideBySideMost && !wanted) {
            for (Bucket& same : sameBytes(sameHead, files)) copies.push_back(std::move(same));
            continue;
        }
        for (std::size_t i : sameHead) files[i].key = wholeDigest(files[i]);
        for (Bucket& same : split(sameHead, files)) copies.push_back(std::move(same));
    }
    if (hold) {
        for (std::size_t i : sameSize) files[i].held.reset();
        DescriptorBudget::give(sameSize.size());
    }
    return copies;
}

// The files below the folders that may be copies, by identity, in order: those folders' keys are
// made of their whole digests.
std::vector<platform::ItemIdentity> filesBelow(const std::vector<Bucket>& candidates, const std::vector<Member>& folders,
                                             const FinderWalk::Tree& walked) {
    std::vector<const FinderWalk::Folder*> open;
    for (const Bucket& bucket : candidates)
        for (std::size_t i : bucket)
            if (folders[i].walked) open.push_back(folders[i].walked);
    std::unordered_set<const FinderWalk::Folder*> read;  // a candidate may lie inside another
    std::vector<platform::ItemIdentity> below;
    while (!open.empty()) {
        const FinderWalk::Folder* folder = open.back();
        open.pop_back();
        if (!read.insert(folder).second) continue;
        const auto& items = folder->listing.items;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (items[k].isRegularFile) below.push_back(platform::ItemIdentity::of(items[k]));
            else if (const FinderWalk::Folder* inside = items[k].isDirectory ? walked.subfolder(*folder, k) : nullptr)
                open.push_back(inside);
        }
    }
    std::sort(below.begin(), below.end(), identityBefore);
    return below;
}

// Folders that cannot be copies by what the walk read (other subfolders, kinds or lengths below them)
// are parted without reading a file; a size group holding a folder the walk cannot answer for stays
// whole.
std::vector<Bucket> sameShapes(std::vector<Member>& folders, const std::vector<Bucket>& sameSizes,
                               const FinderWalk::Tree& walked) {
    computeKeys(folders, all(sameSizes), [&walked](Member& member) {
        std::optional<std::string> shape;
        member.unanswered = !member.walked || DuplicateMembers::folderShape(walked, *member.walked, shape) ==
                                                  DuplicateMembers::WalkedAnswer::unanswered;
        return member.unanswered ? std::optional<std::string>("") : shape;
    });
    std::vector<Bucket> runs;
    for (const Bucket& sameSize : sameSizes) {
        if (std::any_of(sameSize.begin(), sameSize.end(), [&](std::size_t i) { return folders[i].unanswered; })) {
            runs.push_back(sameSize);
            continue;
        }
        for (Bucket& run : split(sameSize, folders)) runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace

std::vector<std::vector<DetailInfoPtr>> DuplicateService::duplicateGroups(const SizeTable& sizeAndPath,
                                                                          const FinderWalk::Tree* walked) {
    std::vector<Member> files, folders;
    std::vector<Bucket> fileSizes, folderSizes;
    std::size_t candidates = 0;
    for (const auto& [size, list] : sizeAndPath)
        if (list.size() > 1) candidates += list.size();
    files.reserve(candidates);
    for (const auto& [size, list] : sizeAndPath) {
        if (list.size() < 2) continue;
        Bucket fileRun, folderRun;
        for (const auto& node : list) {
            const bool isFile = node->kind == DetailKind::File;
            auto& members = isFile ? files : folders;
            (isFile ? fileRun : folderRun).push_back(members.size());
            members.push_back(Member{node, {}, size, std::nullopt, std::nullopt});
        }
        if (fileRun.size() > 1) fileSizes.push_back(std::move(fileRun));
        if (folderRun.size() > 1) folderSizes.push_back(std::move(folderRun));
    }
    // Each member's path and what the scan knows of it, on all cores.
    FinderWalk::parallelFor(files.size(), [&](std::size_t i) {
        files[i].path = files[i].node->url.path();
        files[i].scanned = DuplicateMembers::scannedFile(*files[i].node);
    });
    FinderWalk::parallelFor(folders.size(), [&](std::size_t i) {
        folders[i].path = folders[i].node->url.path();
        if (walked) folders[i].walked = walked->folderAt(folders[i].path);
    });

    const std::vector<Bucket> folderCandidates = walked ? sameShapes(folders, folderSizes, *walked) : folderSizes;
    if (walked && !folderCandidates.empty()) {
        const auto below = filesBelow(folderCandidates, folders, *walked);
        FinderWalk::parallelFor(files.size(), [&](std::size_t i) {
            files[i].digestWanted =
                files[i].scanned && std::binary_search(below.begin(), below.end(), *files[i].scanned, identityBefore);
        });
    }
    std::vector<std::vector<Bucket>> copies(fileSizes.size());
    FinderWalk::parallelFor(fileSizes.size(), [&](std::size_t g) { copies[g] = copiesAmong(fileSizes[g], files); });
    std::vector<Bucket> fileGroups;
    for (std::vector<Bucket>& found : copies)
        for (Bucket& same : found) fileGroups.push_back(std::move(same));

    std::vector<Bucket> folderGroups;
    std::vector<KnownDigests::Entry> digests;
    if (walked && !folderCandidates.empty())
        for (const Member& file : files)
            if (file.whole && file.key && file.scanned) digests.emplace_back(*file.scanned, &*file.key);
    const KnownDigests known(std::move(digests));
    computeKeys(folders, all(folderCandidates), [&](Member& member) {
        std::optional<std::string> key;
        if (member.walked && !member.unanswered &&
            DuplicateMembers::folderKey(
                *walked, *member.walked,
                [&known](const std::string& folder, const std::string& name, const platform::ItemIdentity& identity) {
                    return known.of(folder, name, identity);
                },
                key) == DuplicateMembers::WalkedAnswer::answered)
            return key;
        return platform::FolderContents::key(member.path);
    });
    for (const Bucket& sameSize : folderCandidates)
        for (Bucket& same : split(sameSize, folders)) {
            for (std::size_t i : same) DuplicateMembers::recordFolder(*folders[i].node, *folders[i].key);
            folderGroups.push_back(std::move(same));
        }

    struct Found {
        int64_t size;
        const std::string* path;  // of the first member
        std::vector<DetailInfoPtr> members;
    };
    std::vector<Found> found;
    const auto collect = [&found](const std::vector<Bucket>& buckets, const std::vector<Member>& members) {
        for (const Bucket& bucket : buckets) {
            const Member& first = members[bucket.front()];
            auto& group = found.emplace_back(Found{first.node->size, &first.path, {}});
            for (std::size_t i : bucket) group.members.push_back(members[i].node);
        }
    };
    collect(fileGroups, files);
    collect(folderGroups, folders);
    // Largest first, then by path: a stable order for the screens and for comparisons.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.size != b.size ? a.size > b.size : *a.path < *b.path;
    });
    std::vector<std::vector<DetailInfoPtr>> groups;
    groups.reserve(found.size());
    for (Found& group : found) groups.push_back(std::move(group.members));
    // A hundred thousand paths and digests are let go off the scan's way: the screen waits for none.
    auto letGo = std::make_shared<std::pair<std::vector<Member>, std::vector<Member>>>(std::move(files), std::move(folders));
    platform::DispatchQueue::global(platform::QoS::utility).async([letGo = std::move(letGo)] {});
    return groups;
}

}  // namespace sweepora

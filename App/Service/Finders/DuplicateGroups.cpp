// The content comparison of the duplicate finder: equal sizes, then equal leading blocks, then equal
// whole-file digests; folders by the relative paths, digests and link targets of everything below.
#include "App/Service/Finders/DuplicateService.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>

#include "App/Service/Finders/DuplicateMembers.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/Digest.h"

namespace sweepora {

namespace {

// Most files that merely share a size already differ here, so most are never read further.
constexpr std::size_t headBlock = 4096;

struct Member {
    DetailInfoPtr node;
    std::string path;
    int64_t size = 0;
    std::optional<std::string> key;  // absent: could not be read, joins no group
    std::optional<platform::WalkedFile> scanned;  // the identity a file was scanned with
    const FinderWalk::Folder* walked = nullptr;   // what the scan's walk read of a folder
    bool unanswered = false;                     // the walk's reading cannot give its key
};
using Bucket = std::vector<std::size_t>;  // positions in a member list

constexpr auto keyDigest = platform::DigestAlgorithm::sha256;

// Only the file the walk saw is read: a member swapped for a FIFO, a link or another file since then
// has no digest. A node made elsewhere gets the identity it has now.
std::optional<platform::WalkedFile> identityOf(const Member& member) {
    return member.scanned ? member.scanned : platform::Digest::identityOf(member.path);
}

std::optional<std::string> digestOf(const Member& member, std::uint64_t length) {
    const auto identity = identityOf(member);
    if (!identity || identity->size != member.size) return std::nullopt;
    return platform::Digest::ofWalkedFile(keyDigest, member.path, *identity, length);
}

// Files no longer than the head are read whole here: their group is confirmed on all their bytes. A
// longer file's head only parts it from files with other heads, so a quick fingerprint does; its
// whole digest confirms it.
std::optional<std::string> headKey(const Member& member) {
    if (member.size <= static_cast<int64_t>(headBlock)) return digestOf(member, headBlock);
    const auto identity = identityOf(member);
    if (!identity || identity->size != member.size) return std::nullopt;
    const auto fingerprint = platform::Digest::fingerprintOfWalkedFile(member.path, *identity, headBlock);
    if (!fingerprint) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(&*fingerprint), sizeof *fingerprint);
}
std::optional<std::string> wholeDigest(const Member& member) { return digestOf(member, UINT64_MAX); }

// The whole-file digests the file groups read, by the identity they were read with: a sorted list of
// the members' own keys, so that no digest is copied until a folder asks for it.
class KnownDigests {
    static auto order(const platform::WalkedFile& file) { return std::tie(file.device, file.inode, file.size); }

public:
    using Entry = std::pair<platform::WalkedFile, const std::string*>;
    explicit KnownDigests(std::vector<Entry> known) : known_(std::move(known)) {
        std::sort(known_.begin(), known_.end(), [](const Entry& a, const Entry& b) { return order(a.first) < order(b.first); });
    }
    std::optional<std::string> of(const std::string& folder, const std::string& name,
                                  const platform::WalkedFile& identity) const {
        const auto at = std::lower_bound(known_.begin(), known_.end(), identity, [](const Entry& entry, const auto& file) {
            return order(entry.first) < order(file);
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

// Folders that cannot be copies by what the walk read (other names, kinds or lengths below them)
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

    std::vector<Bucket> fileGroups;
    computeKeys(files, all(fileSizes), headKey);
    std::vector<Bucket> longer;  // equal heads of files longer than the head: read them whole
    for (const Bucket& sameSize : fileSizes)
        for (Bucket& sameHead : split(sameSize, files))
            (files[sameHead.front()].size <= static_cast<int64_t>(headBlock) ? fileGroups : longer)
                .push_back(std::move(sameHead));
    computeKeys(files, all(longer), wholeDigest);
    for (const Bucket& sameHead : longer)
        for (Bucket& same : split(sameHead, files)) fileGroups.push_back(std::move(same));

    std::vector<Bucket> folderGroups;
    const std::vector<Bucket> folderCandidates = walked ? sameShapes(folders, folderSizes, *walked) : folderSizes;
    std::vector<KnownDigests::Entry> digests;
    if (walked && !folderCandidates.empty()) {
        const auto keep = [&](const Member& file) {
            if (file.key && file.scanned) digests.emplace_back(*file.scanned, &*file.key);
        };
        for (const Bucket& bucket : fileSizes)
            for (std::size_t i : bucket)
                if (files[i].size <= static_cast<int64_t>(headBlock)) keep(files[i]);  // read whole with the head
        for (std::size_t i : all(longer)) keep(files[i]);
    }
    const KnownDigests known(std::move(digests));
    computeKeys(folders, all(folderCandidates), [&](Member& member) {
        std::optional<std::string> key;
        if (member.walked && !member.unanswered &&
            DuplicateMembers::folderKey(
                *walked, *member.walked,
                [&known](const std::string& folder, const std::string& name, const platform::WalkedFile& identity) {
                    return known.of(folder, name, identity);
                },
                key) == DuplicateMembers::WalkedAnswer::answered)
            return key;
        return DuplicateMembers::folderKey(member.path);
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
    platform::DispatchQueue::global(platform::QoS::utility).async(
        [files = std::move(files), folders = std::move(folders)] {});
    return groups;
}

}  // namespace sweepora

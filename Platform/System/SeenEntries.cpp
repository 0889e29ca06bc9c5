#include "Platform/System/SeenEntries.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>
#include <tuple>

namespace platform {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::uint64_t rotated(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// SipHash-2-4 of whole 64-bit words: a keyed digest whose outputs tell nothing of the key.
std::uint64_t keyedDigest(const std::array<std::uint64_t, 2>& key, std::initializer_list<std::uint64_t> words) {
    std::uint64_t v0 = key[0] ^ 0x736f6d6570736575, v1 = key[1] ^ 0x646f72616e646f6d,
                  v2 = key[0] ^ 0x6c7967656e657261, v3 = key[1] ^ 0x7465646279746573;
    const auto round = [&] {
        v0 += v1, v1 = rotated(v1, 13), v1 ^= v0, v0 = rotated(v0, 32);
        v2 += v3, v3 = rotated(v3, 16), v3 ^= v2;
        v0 += v3, v3 = rotated(v3, 21), v3 ^= v0;
        v2 += v1, v1 = rotated(v1, 17), v1 ^= v2, v2 = rotated(v2, 32);
    };
    const auto take = [&](std::uint64_t word) {
        v3 ^= word;
        round(), round();
        v0 ^= word;
    };
    for (const std::uint64_t word : words) take(word);
    take(static_cast<std::uint64_t>(words.size() * 8) << 56);
    v2 ^= 0xff;
    round(), round(), round(), round();
    return v0 ^ v1 ^ v2 ^ v3;
}

constexpr int kindShift = 60;
std::uint64_t kindOf(std::uint64_t state) { return state >> kindShift; }

// One key for the process, drawn once: what it digests is told apart only within the process.
const std::array<std::uint64_t, 2>& processKey() {
    static const std::array<std::uint64_t, 2> key = [] {
        std::array<std::uint64_t, 2> drawn{};
        auto* bytes = reinterpret_cast<unsigned char*>(drawn.data());
        for (std::size_t got = 0; got < sizeof drawn;) {
            const ssize_t read = ::getrandom(bytes + got, sizeof drawn - got, 0);
            if (read > 0) got += static_cast<std::size_t>(read);
            else if (errno != EINTR) break;  // then the key is what was read: the digest still needs the times
        }
        return drawn;
    }();
    return key;
}

}  // namespace

SeenEntries::Entry SeenEntries::of(const struct stat& folder, const struct stat& entry) const {
    const bool file = S_ISREG(entry.st_mode);
    const std::uint64_t digest =
        keyedDigest(processKey(), {static_cast<std::uint64_t>(entry.st_dev), static_cast<std::uint64_t>(nanoseconds(entry.st_ctim)),
                           file ? static_cast<std::uint64_t>(nanoseconds(entry.st_mtim)) : 0,
                           file ? static_cast<std::uint64_t>(entry.st_size) : 0});
    const auto kind = static_cast<std::uint64_t>((entry.st_mode & S_IFMT) >> 12);
    return {folder.st_ino, entry.st_ino, kind << kindShift | (digest >> (64 - kindShift))};
}

void SeenEntries::add(const struct stat& folder, const struct stat& entry) {
    entries_.push_back(of(folder, entry));
    if (!S_ISDIR(entry.st_mode) && entry.st_nlink > 1)
        linked_.push_back({static_cast<std::uint64_t>(entry.st_dev), entry.st_ino});
}

void SeenEntries::seal() {
    std::sort(entries_.begin(), entries_.end());
    std::sort(linked_.begin(), linked_.end());
    // Each item once, with its names; one met under a single name needs no place.
    std::vector<Linked> counted;
    for (const Linked& name : linked_) {
        if (!counted.empty() && counted.back().device == name.device && counted.back().inode == name.inode)
            ++counted.back().names;
        else
            counted.push_back(name);
    }
    std::erase_if(counted, [](const Linked& item) { return item.names < 2; });
    linked_ = std::move(counted);
}

SeenEntries::Met SeenEntries::met(const struct stat& folder, const struct stat& entry) const {
    const Entry now = of(folder, entry);
    // The same place, number and kind, in the order entries are sorted: of any times (items of
    // other devices may share a number, a bind-mounted file's).
    const auto place = [](const Entry& e) { return std::tuple(e.folder, e.inode, kindOf(e.state)); };
    const auto [first, last] = std::equal_range(entries_.begin(), entries_.end(), now,
                                                [&](const Entry& a, const Entry& b) { return place(a) < place(b); });
    if (first == last) return Met::unseen;
    if (std::binary_search(first, last, now)) return Met::asSeen;
    return S_ISDIR(entry.st_mode) ? Met::folderChanged : Met::unseen;
}

std::size_t SeenEntries::namesMet(const struct stat& entry) const {
    const Linked item{static_cast<std::uint64_t>(entry.st_dev), entry.st_ino};
    const auto found = std::lower_bound(linked_.begin(), linked_.end(), item, [](const Linked& a, const Linked& b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    return found != linked_.end() && found->device == item.device && found->inode == item.inode ? found->names : 1;
}

}  // namespace platform

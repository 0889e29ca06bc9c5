#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::imaging {

// The MIME data folders the toolkit's database reads, in its search order (the user's first).
std::vector<std::string> mimeFolders();

// Hashes texts of every form alike, so that tables keyed by strings are searched without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// A read-only view of the MIME databases' compiled caches (mime.cache), the ones the toolkit's MIME
// database reads. It answers conservative questions without the toolkit's process-wide lock: can
// any name pattern or content rule match, and which end of a name decides its type? A "no" or a tail
// is certain; a "maybe" or none sends the caller to the toolkit. Safe to use from any thread.
class MimeCache {
public:
    // The caches of the data folders the toolkit reads; unusable (every answer "maybe") when a folder
    // has no cache the toolkit would read, or a cache cannot be parsed.
    static const MimeCache& system();

    // Loaded from explicit cache files (none readable or parsable: unusable).
    explicit MimeCache(const std::vector<std::string>& cacheFiles);

    bool usable() const { return usable_; }

    // False only when no literal, suffix or glob pattern of any cache can match `name`. Names with
    // bytes outside ASCII always answer true.
    bool nameMayMatch(std::string_view name) const;

    // False only when no content rule of any cache matches `head` (the first bytes of a file).
    bool contentMayMatch(std::string_view head) const;

    // The end of `name` that alone decides its type by name, when only patterns of the form
    // "*.suffix" can match it: from the dot that starts the longest such suffix it could hold (from
    // its first dot but a leading one when it has fewer; empty without one). Two names with the same
    // tail then get the same answer from the toolkit. None when another pattern may match, or when
    // the name's characters are beyond what this check reads.
    std::optional<std::string_view> decidingTail(std::string_view name) const;

private:
    using Literals = std::unordered_set<std::string, TextHash, std::equal_to<>>;
    struct Glob {
        std::string pattern;  // lowered
        std::string anchor;   // a run of it that every name it matches holds
    };

    // A content rule's matchlet, read once: its value and mask also in the swapped byte order when
    // its word size asks for both orders and swapping changes them.
    struct Matchlet {
        std::uint64_t start = 0, range = 0;
        std::string value, mask;  // mask empty: every bit counts
        std::string swappedValue, swappedMask;
        bool trySwapped = false;
        std::vector<Matchlet> children;
        bool matches(std::string_view head) const;
    };

    struct Cache {
        std::string bytes;
        // The literal names (lowered) and the wildcard patterns other than a plain suffix.
        void addWholeNamePatterns(Literals& literals, std::vector<Glob>& globs) const;
        void addSuffixes(std::uint32_t count, std::uint32_t first, std::string& reversed,
                         std::vector<std::string>& suffixes) const;
        bool suffixMayMatch(std::string_view lowerName) const;
        void addRules(std::vector<Matchlet>& rules) const;
        std::vector<Matchlet> matchlets(std::uint32_t count, std::uint32_t first) const;
        bool suffixMayMatch(std::uint32_t count, std::uint32_t first, std::string_view lowerName) const;
        std::uint32_t word(std::uint64_t offset) const;
        std::string_view text(std::uint32_t offset) const;
        bool valid() const;
    };

    bool wholeNameMayMatch(std::string_view lowerName) const;

    std::vector<Cache> caches_;
    Literals literals_;
    std::vector<Glob> globs_;
    std::vector<Matchlet> rules_;  // every cache's rules' first matchlets: any that matches is a "maybe"
    // Most rules look at one place for an exact first byte: those are tried only on a head with one
    // of their first bytes there, the others on every head.
    struct Place {
        std::uint64_t start = 0;
        std::array<std::vector<std::uint32_t>, 256> rulesByByte{};
    };
    std::vector<Place> places_;
    std::vector<std::uint32_t> searching_;
    void placeRules();
    std::vector<std::string> undottedSuffixes_;  // the suffix patterns that do not start with a dot ("~")
    bool usable_ = false;
    bool asciiPatterns_ = false;
    int suffixDots_ = 0;
};

}  // namespace platform::imaging

#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::imaging {

// A read-only view of the MIME databases' compiled caches (mime.cache), the ones the toolkit's MIME
// database reads. It answers one conservative question without the toolkit's process-wide lock: can
// any name pattern or content rule match? A "no" is certain; a "maybe" sends the caller to the
// toolkit. Safe to use from any thread.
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

private:
    struct Cache {
        std::string bytes;
        bool nameMayMatch(std::string_view lowerName) const;
        bool contentMayMatch(std::string_view head) const;
        bool matchletsMatch(std::uint32_t count, std::uint32_t first, std::string_view head, int depth) const;
        bool suffixMayMatch(std::uint32_t count, std::uint32_t first, std::string_view lowerName) const;
        std::uint32_t word(std::uint64_t offset) const;
        std::string_view text(std::uint32_t offset) const;
        bool valid() const;
    };

    std::vector<Cache> caches_;
    bool usable_ = false;
};

}  // namespace platform::imaging

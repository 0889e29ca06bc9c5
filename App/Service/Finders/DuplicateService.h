#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sweepora {

// The duplicate finder's settings and the kinds its groups are filed under.
class DuplicateService {
public:
    // The raw values are the titles of the result categories, spelt as the feature table spells them.
    enum class Kind { media, image, documents, other, file, folder };
    static std::string_view rawValue(Kind kind);
    // The case whose raw value is exactly `rawValue` (case-sensitive), if any.
    static std::optional<Kind> kind(std::string_view rawValue);

    // Smallest size of a candidate, in KiB. Written by the settings window while scans read it.
    static inline std::atomic<int64_t> limitSize{512};
    // limitSize in bytes, saturated at the ends of the 64-bit range instead of overflowing.
    static int64_t limitBytes();

    // Name fragments of folders that are neither walked nor offered.
    static constexpr std::array<std::string_view, 6> Back_List{"Applications", ".app",      ".framework",
                                                               ".dSYM",        ".pptheme", ".xcassets"};

    // The kind of an item from its MIME type: folders, media (audio, video), documents (text, PDF,
    // office and e-book formats), images, and other for everything else, an unknown type included.
    // Never `file`.
    static Kind kindOfMimeType(std::string_view mimeType);
    static Kind kindOfFile(const std::string& path);
};

}  // namespace sweepora

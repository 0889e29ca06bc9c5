#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DigestAlgorithm { md5, sha1, sha256, sha512 };

/// Message digests through OpenSSL, as lowercase hexadecimal text. Every function answers
/// nullopt on failure (an unreadable file, an algorithm the crypto library refuses, e.g. MD5
/// under a FIPS policy) and never a partial digest.
class Digest {
public:
    static std::optional<std::string> ofBytes(DigestAlgorithm algorithm, std::string_view bytes);
    /// Streams the file at `path` (symbolic links followed) in large buffered reads.
    static std::optional<std::string> ofFile(DigestAlgorithm algorithm, const std::string& path);
    /// The digest of the first `length` bytes of the file at `path` (all of it when shorter).
    static std::optional<std::string> ofFilePrefix(DigestAlgorithm algorithm, const std::string& path,
                                                   std::uint64_t length);
};

}  // namespace platform

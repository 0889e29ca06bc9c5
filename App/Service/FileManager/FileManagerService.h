#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/Scan/Service.h"
#include "Platform/System/Digest.h"

namespace platform {
class URL;
}

namespace sweepora {

/// What the file information tables show of one item, by row key ("Path", "Size", "MD5"...).
using InfoDict = std::map<std::string, std::string>;

/// The details of one file or folder. Both reports add or overwrite entries of the caller's
/// dictionary and remove none. They are slow (they read the item whole), so callers run them off
/// the main thread. A value that cannot be had is the empty text, shown as none.
class FileManagerService : public Service {
public:
    static constexpr const char* dateFormatString = "yyyy-MM-dd HH:mm:ss";

    /// "Path", "Size", "Created" and "Last Modified"; nothing when the item cannot be read. Returns
    /// the size in bytes that "Size" words, for a caller that words it again in another language.
    static std::optional<std::int64_t> handleBaseInfo(const platform::URL& url, InfoDict& infoDict);
    /// A file's "MD5", "SHA512", "File Lines", "File Words" and "File Characters"; a folder's
    /// "MD5", "SHA512" (see folderDigest) and "SubPath". Nothing when the item cannot be read. A
    /// folder writes its own "SHA512" so that a dictionary or page that showed a file before never
    /// pairs that file's SHA-512 with the folder.
    static void handlerAdditionalInfo(const platform::URL& url, InfoDict& infoDict);
    /// Lines, words and characters (code points of UTF-8 text) of a regular file, from the counting
    /// program; the program's default third number is bytes, which would overstate the characters of
    /// any accented or CJK text; empty when it could not count them within `countDeadline`, and for anything else (a
    /// folder, link, FIFO or device, which could be read for ever). Slow: off the main thread.
    static std::vector<std::int64_t> calacuteWord(const platform::URL& url);
    static constexpr std::chrono::seconds countDeadline{60};

    /// One digest of a folder's contents: `algorithm` over its regular files at every depth (hidden
    /// ones included, links not followed), sorted by relative path, each given by its relative path
    /// and its content digest. Nothing when a file cannot be read, so a folder never gets the digest
    /// of only part of itself. Joining the files' digests in listing order would give one unchanged
    /// folder another digest whenever the directory lists it otherwise; the "MD5" row also holds
    /// an MD5, not another digest.
    static std::optional<std::string> folderDigest(platform::DigestAlgorithm algorithm, const std::string& folder);
};

}  // namespace sweepora

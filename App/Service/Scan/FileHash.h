#pragma once
#include <optional>
#include <string>

namespace sweepora {

// Digests of a regular file's contents as lowercase hexadecimal text. What is not a regular file
// (missing, a folder, a link, which is not followed, a FIFO, which is not waited on) and a file that
// cannot be read to its end (unreadable, a read error, changed while read) has no digest: nothing,
// never a text that would equal every other failure. A link followed would give its target's
// digest, and the duplicate finder would take the link and its file for two copies.
class FileHash {
public:
    static std::optional<std::string> md5HashOfFileAtPath(const std::string& path);
    static std::optional<std::string> SHA512HashOfFileAtPath(const std::string& path);
};

}  // namespace sweepora

#pragma once
#include <optional>
#include <string>

namespace sweepora {

// Digests of a file's contents as lowercase hexadecimal text. A file that cannot be read to its end
// (missing, a folder, unreadable, a read error) has no digest: nothing, never a text that would equal
// every other failure.
class FileHash {
public:
    static std::optional<std::string> md5HashOfFileAtPath(const std::string& path);
    static std::optional<std::string> SHA512HashOfFileAtPath(const std::string& path);
};

}  // namespace sweepora

#pragma once
#include <optional>

namespace platform::Rar5Encryption {

// What the block headers of a RAR 5.0 archive say about encryption.
enum class Finding { none, entries, headers };

// Walks the block headers of the RAR 5.0 archive open as `file` (read by offset; data areas are
// skipped, never read): `entries` when a file or service header carries an encryption record,
// `headers` when the headers after the main one are themselves encrypted. Nothing when the file
// does not start with the RAR 5.0 signature or its headers cannot be walked to the end block, so
// that another reader decides.
std::optional<Finding> scan(int file);

}  // namespace platform::Rar5Encryption

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sweepora::rar {

// The byte layout of a RAR 5.0 archive: a signature, a main header, one header per entry (each
// followed by its data), an end header. Every header starts with the CRC32 of what follows it.

inline constexpr std::string_view signature{"Rar!\x1A\x07\x01\x00", 8};

void appendVint(std::string& out, std::uint64_t value);
void appendUint32(std::string& out, std::uint32_t value);
void appendUint64(std::string& out, std::uint64_t value);

enum class EntryKind { File, Directory, SymbolicLink };

// What lets a reader with the password decrypt an entry's data and verify it.
struct EncryptionRecord {
    std::uint8_t kdfCount = 15;  // binary logarithm of the key derivation's iterations
    std::array<std::uint8_t, 16> salt{};
    std::array<std::uint8_t, 16> iv{};
    std::array<std::uint8_t, 12> checkValue{};  // eight bytes of password check, four of its checksum
};

struct FileHeader {
    std::string name;  // UTF-8, "/" between folders
    EntryKind kind = EntryKind::File;
    std::uint64_t unpackedSize = 0;
    std::uint64_t packedSize = 0;          // length of the data area that follows the header
    std::uint32_t mode = 0;                // the Unix mode, file type bits included
    std::uint64_t modified = 0;            // modification time as a Windows FILETIME (100 ns since 1601)
    std::optional<std::uint32_t> dataCrc;  // of the unpacked data; keyed when `encryption` is set
    std::optional<EncryptionRecord> encryption;
    std::string linkTarget;  // for a symbolic link, its target as stored
};

std::string mainHeader();
std::string endHeader();
// The whole header; its length depends only on the fields' sizes, never on `dataCrc`'s value, so a
// header written ahead of its data can be rewritten in place once the checksum is known.
std::string fileHeader(const FileHeader& header);

// Seconds and nanoseconds since 1970 as a FILETIME; times before 1601 give 0.
std::uint64_t fileTime(std::int64_t unixSeconds, std::uint32_t nanoseconds);

}  // namespace sweepora::rar

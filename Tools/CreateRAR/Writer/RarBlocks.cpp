/*
 * Builds the headers of a RAR 5.0 archive as byte strings. Each header function gathers its fields
 * in order and passes them to one helper, which puts the checksum and the length in front. Most
 * numbers are variable-length integers, while checksums and times have a fixed width. No state is
 * kept and no file is touched, so the caller sees to the order of the blocks and appends the data
 * itself.
 */
#include "Tools/CreateRAR/Writer/RarBlocks.h"

#include <zlib.h>

namespace sweepora::rar {
namespace {

enum HeaderType : std::uint8_t { mainType = 1, fileType = 2, endType = 5 };
// These bits tell a reader which size fields follow the flags, so they must agree with what
// fileHeader writes.
enum HeaderFlags : std::uint8_t { hasExtraArea = 0x01, hasDataArea = 0x02 };
enum FileFlags : std::uint8_t { isDirectory = 0x01, hasDataCrc = 0x04 };
enum ExtraType : std::uint8_t { encryptionRecord = 0x01, timeRecord = 0x03, redirectionRecord = 0x05 };
enum EncryptionFlags : std::uint8_t { hasPasswordCheck = 0x01, keyedChecksums = 0x02 };
constexpr std::uint8_t unixHost = 1;
constexpr std::uint8_t unixSymbolicLink = 1;
constexpr std::uint8_t timeHasModification = 0x02;  // Windows FILETIME, as the 0x01 flag is clear

// A header from its fields after the size: the CRC32 of the size and the fields, then both.
std::string block(std::string_view fields) {
    std::string sized;
    // The size counts the fields alone, not itself or the CRC. The main header's fields are 01 00
    // 00, so the CRC covers 03 01 00 00 and the whole block takes eight bytes.
    appendVint(sized, fields.size());
    sized.append(fields);
    std::string out;
    appendUint32(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(sized.data()), static_cast<uInt>(sized.size()))));
    return out + sized;
}

// The type is pushed as a plain byte, which equals its variable-length form only below 0x80; a
// larger type would break that and the + 1 in the size.
void appendRecord(std::string& extra, std::uint8_t type, std::string_view data) {
    appendVint(extra, data.size() + 1);  // the type's single byte counts
    extra.push_back(static_cast<char>(type));
    extra.append(data);
}

template <std::size_t N>
void appendBytes(std::string& out, const std::array<std::uint8_t, N>& bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), N);
}

// The time record is added for every kind of entry, so the result is never empty and fileHeader
// can set hasExtraArea without a test.
std::string extraArea(const FileHeader& header) {
    std::string extra;
    if (header.encryption) {
        const EncryptionRecord& e = *header.encryption;
        std::string data;
        appendVint(data, 0);  // AES-256
        appendVint(data, hasPasswordCheck | keyedChecksums);
        data.push_back(static_cast<char>(e.kdfCount));
        appendBytes(data, e.salt);
        appendBytes(data, e.iv);
        appendBytes(data, e.checkValue);
        appendRecord(extra, encryptionRecord, data);
    }
    std::string time;
    appendVint(time, timeHasModification);
    appendUint64(time, header.modified);
    appendRecord(extra, timeRecord, time);
    if (header.kind == EntryKind::SymbolicLink) {
        std::string link;
        appendVint(link, unixSymbolicLink);
        appendVint(link, 0);
        appendVint(link, header.linkTarget.size());
        link.append(header.linkTarget);
        appendRecord(extra, redirectionRecord, link);
    }
    return extra;
}

}  // namespace

// Seven bits to a byte, the lowest first, with the high bit set on all but the last. 300 becomes
// AC 02: 0x2C | 0x80, then 300 >> 7 = 2. Zero still takes one byte.
void appendVint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Lowest byte first on any machine: 0x11223344 is written as 44 33 22 11.
void appendUint32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

void appendUint64(std::string& out, std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

std::string mainHeader() {
    std::string fields;
    appendVint(fields, mainType);
    appendVint(fields, 0);  // header flags
    appendVint(fields, 0);  // archive flags: one volume, not solid
    return block(fields);
}

std::string endHeader() {
    std::string fields;
    appendVint(fields, endType);
    appendVint(fields, 0);  // header flags
    appendVint(fields, 0);  // the last volume
    return block(fields);
}

std::string fileHeader(const FileHeader& header) {
    const std::string extra = extraArea(header);
    std::string fields;
    appendVint(fields, fileType);
    // Folders and links carry an empty data area too: some readers take a file header without one
    // for a damaged block.
    appendVint(fields, hasExtraArea | hasDataArea);
    // The extra area's size comes before the data's, matching the two flags just written. The
    // extra area itself ends the header.
    appendVint(fields, extra.size());
    appendVint(fields, header.packedSize);
    // The checksum flag and the four checksum bytes below hang on the same test, so they appear
    // together or not at all. A dataCrc that holds 0 still counts as present.
    appendVint(fields, (header.kind == EntryKind::Directory ? isDirectory : 0) | (header.dataCrc ? hasDataCrc : 0));
    appendVint(fields, header.unpackedSize);
    appendVint(fields, header.mode);
    if (header.dataCrc) appendUint32(fields, *header.dataCrc);
    appendVint(fields, 0);  // compression: version 0, stored
    appendVint(fields, unixHost);
    appendVint(fields, header.name.size());
    fields.append(header.name);
    fields.append(extra);
    return block(fields);
}

std::uint64_t fileTime(std::int64_t unixSeconds, std::uint32_t nanoseconds) {
    constexpr std::int64_t secondsFrom1601To1970 = 11644473600;
    // Tested before the cast, since a negative sum would turn into a huge unsigned number. One
    // second and 500 ns after 1970 gives 11644473601 * 10'000'000 + 5 = 116444736010000005; what
    // is left below 100 ns is dropped.
    if (unixSeconds < -secondsFrom1601To1970) return 0;
    return static_cast<std::uint64_t>(unixSeconds + secondsFrom1601To1970) * 10'000'000 + nanoseconds / 100;
}

}  // namespace sweepora::rar

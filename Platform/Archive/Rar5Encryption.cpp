/*
 * Walks the headers of a RAR 5 archive, without unpacking anything, to tell whether its headers or
 * some of its entries are encrypted. Each header gives the offset of the next, and its fields are
 * decoded from a buffer that is refilled at every step. An encryption header settles the answer at
 * once, while an encrypted entry is remembered until the end header is met. A header that cannot
 * be read, or whose sizes are out of range, gives no answer.
 */
#include "Platform/Archive/Rar5Encryption.h"

#include <unistd.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::Rar5Encryption {

namespace {

// The length is given because the signature ends in a zero byte, which a plain C string would
// lose.
constexpr std::string_view signature{"Rar!\x1A\x07\x01\x00", 8};
constexpr std::uint64_t largestHeader = 2 * 1024 * 1024;  // the format's own bound

enum HeaderType : std::uint64_t { fileType = 2, serviceType = 3, encryptionType = 4, endType = 5 };
enum HeaderFlags : std::uint64_t { hasExtraArea = 0x01, hasDataArea = 0x02 };
constexpr std::uint64_t encryptionRecord = 0x01;

// Reads the fields of one header, front to back; any read past its end leaves `ok` false.
struct Fields {
    std::string_view bytes;
    bool ok = true;

    // Seven bits a byte, lowest first, the high bit saying that more follow: 0x85 0x01 gives 5 +
    // 128 = 133. A failure also returns 0, so `ok` must be checked.
    std::uint64_t vint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (bytes.empty()) break;
            const auto byte = static_cast<std::uint8_t>(bytes.front());
            bytes.remove_prefix(1);
            value |= std::uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        ok = false;
        return 0;
    }
    void skip(std::uint64_t count) {
        if (count > bytes.size()) {
            ok = false;
            count = bytes.size();
        }
        bytes.remove_prefix(count);
    }
};

// Loops because pread may return less than asked; reaching the end of the file first is a failure.
// Refilling `into` ends the use of views taken of it before.
bool readAt(int fd, std::uint64_t offset, std::size_t length, std::vector<char>& into) {
    into.resize(length);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, into.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether the extra area of a file or service header holds an encryption record.
bool extraAreaEncrypted(std::string_view extra) {
    Fields records{extra};
    while (records.ok && !records.bytes.empty()) {
        // The size counts what follows it, type included. A malformed one ends the search as not
        // encrypted.
        const std::uint64_t size = records.vint();
        if (!records.ok || size == 0 || size > records.bytes.size()) return false;
        Fields record{records.bytes.substr(0, size)};
        if (record.vint() == encryptionRecord && record.ok) return true;
        records.skip(size);
    }
    return false;
}

}  // namespace

std::optional<Finding> scan(int file) {
    std::vector<char> buffer;
    if (!readAt(file, 0, signature.size(), buffer) || std::string_view(buffer.data(), buffer.size()) != signature)
        return std::nullopt;
    Finding finding = Finding::none;
    std::uint64_t offset = signature.size();
    for (;;) {
        // CRC32, then the header's size as a vint of at most three bytes.
        if (!readAt(file, offset, 4 + 3, buffer)) return std::nullopt;
        Fields sizeField{std::string_view(buffer.data() + 4, 3)};
        const std::uint64_t headerSize = sizeField.vint();
        if (!sizeField.ok || headerSize == 0 || headerSize > largestHeader) return std::nullopt;
        // What is left of the three bytes tells how many the size took: at offset 8, a one-byte
        // size puts the header at 13.
        const std::uint64_t headerStart = offset + 4 + (3 - sizeField.bytes.size());
        if (!readAt(file, headerStart, static_cast<std::size_t>(headerSize), buffer)) return std::nullopt;
        Fields fields{std::string_view(buffer.data(), buffer.size())};
        const std::uint64_t type = fields.vint();
        const std::uint64_t flags = fields.vint();
        const std::uint64_t extraSize = flags & hasExtraArea ? fields.vint() : 0;
        const std::uint64_t dataSize = flags & hasDataArea ? fields.vint() : 0;
        if (!fields.ok || extraSize > fields.bytes.size()) return std::nullopt;
        if (type == encryptionType) return Finding::headers;
        if (type == endType) return finding;
        // The extra area closes the header, so it is counted back from the end.
        if ((type == fileType || type == serviceType) &&
            extraAreaEncrypted(fields.bytes.substr(fields.bytes.size() - extraSize)))
            finding = Finding::entries;
        // Keeps the next offset from wrapping backwards, so the walk always moves on and must end.
        if (dataSize > UINT64_MAX - headerStart - headerSize) return std::nullopt;
        offset = headerStart + headerSize + dataSize;
    }
}

}  // namespace platform::Rar5Encryption

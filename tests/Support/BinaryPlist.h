#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// `value` as `width` big-endian bytes.
inline std::string bigEndianBytes(std::uint64_t value, int width) {
    std::string out;
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
    return out;
}

// A binary property list of the objects given as they are encoded (one-byte references inside
// containers), the offset table pointing at each in turn unless `offsets` says where: two entries
// may point at one object's bytes, or into another object.
inline std::string binaryPlist(const std::vector<std::string>& objects, std::vector<std::uint64_t> offsets = {}) {
    std::string bytes = "bplist00";
    const bool placed = !offsets.empty();
    for (const std::string& object : objects) {
        if (!placed) offsets.push_back(bytes.size());
        bytes += object;
    }
    const std::uint64_t table = bytes.size();
    for (const std::uint64_t offset : offsets) bytes += bigEndianBytes(offset, 4);
    bytes.append(6, '\0');
    bytes.push_back(4);  // offset width
    bytes.push_back(1);  // reference width
    bytes += bigEndianBytes(offsets.size(), 8) + bigEndianBytes(0, 8) + bigEndianBytes(table, 8);
    return bytes;
}

// A dictionary of one entry whose key is the UTF-16 string U+0000: the parser asserts on it
// when the key is read.
inline std::string plistWithNulKey() {
    return binaryPlist({std::string("\xD1\x01\x02", 3), std::string("\x61\x00\x00", 3), "\x51v"});
}

}  // namespace testsupport

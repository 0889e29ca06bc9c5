#pragma once
#include <cstdint>
#include <string>

namespace sweepora::ByteCount {

// A byte count as a person reads it in a file listing, in decimal units (1 KB is 1000 bytes):
// "Zero KB", "1 byte", "512 bytes", "1 KB", "1.5 MB", "1.23 GB". Kilobytes show no decimals,
// megabytes one and larger units two, each without trailing zeros.
std::string fileText(int64_t bytes);

}  // namespace sweepora::ByteCount

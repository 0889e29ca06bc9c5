#pragma once
#include <cstdint>
#include <string>

namespace sweepora::ByteCount {

// A byte count as a person reads it in a file listing, in decimal units (1 KB is 1000 bytes),
// in the current language: "0 bytes", "1 byte", "512 bytes", "1 KB", "6.0 MB", "1.50 GB".
// Kilobytes show no decimals, megabytes one and larger units two, so every size reads one way.
std::string fileText(int64_t bytes);

}  // namespace sweepora::ByteCount

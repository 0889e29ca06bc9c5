#pragma once
#include <cstdint>
#include <string>

namespace sweepora {

// A byte count as file sizes are written: decimal units, "Zero KB", "512 bytes", "3 KB", "1.5 MB",
// "500.11 GB" (no decimals for KB, one for MB, two above, trailing zeros dropped).
std::string byteText(std::int64_t bytes);

}  // namespace sweepora

#pragma once
#include <cstdint>
#include <optional>

namespace sweepora {

// Scan states as the scan-state table stores them, by raw value.
enum class ScanState : int { start = 0, end = 1, suspend = 2 };

inline constexpr std::optional<ScanState> scanStateFromRawValue(int64_t rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<ScanState>(rawValue);
}

inline constexpr int rawValue(ScanState state) { return static_cast<int>(state); }

}  // namespace sweepora

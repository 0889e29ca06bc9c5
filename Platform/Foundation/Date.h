#pragma once
#include <chrono>

namespace platform {

// A point in time with nanosecond resolution where the source has it (file times, plist dates).
using Date = std::chrono::system_clock::time_point;

}  // namespace platform

#pragma once
#include <functional>
#include <optional>

namespace testsupport {

// How many bytes of memory `work` makes resident at its peak in this process (its threads included):
// the peak is reset first, then read after. Outside the sanitizers the address space may grow by at
// most `capBytes` meanwhile, so that work that blows up fails fast and gently on a shared machine.
// Under the address sanitizer, whose shadow and quarantine swell the resident size, it is the peak
// of the bytes held allocated instead.
// Nothing when the work ran out of memory or threw; what it threw is a test failure.
std::optional<long long> peakBytesOf(const std::function<void()>& work, long long capBytes = 1LL << 30);

}  // namespace testsupport

#pragma once
#include <functional>
#include <optional>

namespace testsupport {

// How many bytes of memory `work` makes resident at its peak, run in a forked child of this process
// (the child's peak resident size less its size when it started). Outside the sanitizers the child's
// address space may grow by at most `capBytes`, so that work that blows up fails fast and gently on a
// shared machine: nothing is answered then, nor when the child fails in any other way.
std::optional<long long> peakBytesOf(const std::function<void()>& work, long long capBytes = 1LL << 30);

}  // namespace testsupport

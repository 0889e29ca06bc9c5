#pragma once

namespace platform::ProcessMemory {

/// Hands the memory this process freed back to the system. The allocator keeps what a thread
/// freed in that thread's arena for the next allocation, so a long-lived process that once held a
/// large listing would otherwise keep it resident for good.
void giveBackFreed();

}  // namespace platform::ProcessMemory

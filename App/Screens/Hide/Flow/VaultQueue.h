#pragma once
#include <functional>

namespace sweepora::vaultqueue {

// Runs `work` on the vault's own serial queue ("vault steps") while it holds a step of the hide
// engine, then `then` on the main queue. Every screen's engine work goes here, in the order asked:
// sealing and unsealing whole files takes seconds a gigabyte, and a step waiting for another never
// holds the window.
void run(std::function<void()> work, std::function<void()> then);

}  // namespace sweepora::vaultqueue

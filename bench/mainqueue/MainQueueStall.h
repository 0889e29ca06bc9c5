#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "Platform/Dispatch/DispatchQueue.h"

namespace bench {

// Runs the main queue until `done`, with a 2 ms heartbeat on it: `longest` is the longest the main
// thread kept a beat waiting, the longest time between two of its turns.
struct MainQueueStall {
    std::chrono::duration<double, std::milli> longest{0};
    void runUntil(const std::function<bool()>& done) {
        using namespace std::chrono;
        auto beat = std::make_shared<std::function<void(steady_clock::time_point)>>();
        auto alive = std::make_shared<bool>(true);
        auto beats = std::make_shared<long>(0);
        *beat = [this, beat, alive, beats](steady_clock::time_point due) {
            if (!*alive) return;
            ++*beats;
            longest = std::max(longest, duration<double, std::milli>(steady_clock::now() - due));
            platform::DispatchQueue::main().asyncAfter(2ms, [beat, now = steady_clock::now() + 2ms] { (*beat)(now); });
        };
        (*beat)(steady_clock::now());
        platform::DispatchQueue::pumpMainUntil(done, minutes(10));
        // The beat kept waiting by the last block of the work counts too.
        const long seen = *beats;
        platform::DispatchQueue::pumpMainUntil([&] { return *beats > seen; }, minutes(1));
        *alive = false;
        platform::DispatchQueue::pumpMainUntil([] { return false; }, 10ms);
    }
};

}  // namespace bench

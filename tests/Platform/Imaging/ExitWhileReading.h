#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "Platform/Imaging/ReadingGate.h"

namespace imagingtest {

// In a child process, four threads read with `read` until it reads nothing and the process exits
// while they do: it must end cleanly, its exit waiting for the reads in progress rather than tearing
// the image readers down under them. The gate is made first on the main thread, as the toolkit's
// backend makes it at install.
inline void expectCleanExitWhileReading(const std::function<bool()>& read) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::imaging::prepareReads();
            for (int i = 0; i < 4; ++i)
                std::thread([read] {
                    while (read()) {}
                }).detach();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace imagingtest

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/Dispatch/DispatchQueue.h"

using namespace std::chrono_literals;

namespace platform {
namespace {

const bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 1), true);

// A block on the pool that is still running when the loop ends, and one it queues on the main queue.
void startWorkThenQuit(std::atomic<bool>& finished, std::chrono::milliseconds lasting) {
    DispatchQueue::main().async([&finished, lasting] {
        DispatchQueue::global().async([&finished, lasting] {
            std::this_thread::sleep_for(lasting);
            DispatchQueue::main().sync([&finished] { finished = true; });
        });
        Application::shared().terminate();
    });
}

// Work still running on the pool at quit reads through Qt, which the process's exit tears down: the
// loop's end waits for it (its blocks on the main queue run meanwhile) before the run returns.
TEST(WorkAtQuit, TheRunEndsOnceThePoolsWorkHasFinished) {
    std::atomic<bool> finished{false};
    startWorkThenQuit(finished, 300ms);
    EXPECT_EQ(QtBackend::run(), 0);
    EXPECT_TRUE(finished);
    QtBackend::uninstall();
}

// Work that outlasts a person's wait for the quit ends with the process, with the loop's code,
// before anything is torn down under it.
TEST(WorkAtQuitDeathTest, WorkThatOutlastsTheQuitEndsWithTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> finished{false};
            startWorkThenQuit(finished, 60s);
            QtBackend::run();
            std::abort();  // the run returned under work still running
        },
        testing::ExitedWithCode(0), "");
}

// Between tests the backend goes the same way: after its tests' work.
TEST(WorkAtQuit, TheBackendIsUninstalledOnceThePoolsWorkHasFinished) {
    QtBackend::install();
    std::atomic<bool> finished{false};
    DispatchQueue::global().async([&] {
        std::this_thread::sleep_for(300ms);
        DispatchQueue::main().sync([&] { finished = true; });
    });
    QtBackend::uninstall();
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace platform

#pragma once

#include "HelperTool/Operations/GuardedRun.h"
#include "RecordingSink.h"
#include "tests/Support/TempDir.h"

#include "Platform/Dispatch/ManualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace sweepora::fakes {

/// What a test of a guarded run drives: the run's clock and stop flag, a recording sink and a
/// temporary folder.
class RunFixture : public ::testing::Test {
protected:
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::atomic<bool> stop{false};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    testsupport::TempDir dir;

    RunLimits limits() { return {20, clock, &stop, {}}; }

    // Lets every countdown still scheduled on the test clock run out.
    void TearDown() override { clock->advance(std::chrono::seconds(60)); }
};

}  // namespace sweepora::fakes

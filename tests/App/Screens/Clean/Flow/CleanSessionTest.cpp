#include "App/Screens/Clean/Flow/CleanSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/App/Screens/Clean/Flow/FlowTestSupport.h"

namespace sweepora {
namespace {

using namespace flowtest;

// A clean that removes what is ticked from the lists (no files), reporting from another thread.
struct ListClean {
    int starts = 0;
    std::vector<int64_t> keep;  // findex values that fail to go
    std::optional<bool> helperAllowed;
    CleanSession::Starter starter() {
        return [this](int64_t, std::vector<CategoryInfo> categories, std::shared_ptr<CleanServiceProtocol> receiver) {
            ++starts;
            std::thread([this, categories = std::move(categories), receiver]() mutable {
                // What would stay is the helper's: asked for first, then said not removed.
                if (!keep.empty()) {
                    auto allowed = std::make_shared<std::promise<bool>>();
                    receiver->allowHelper(keep.size(), [allowed](bool answer) { allowed->set_value(answer); });
                    helperAllowed = allowed->get_future().get();
                    receiver->notRemoved({{"kept", "/kept", "It may not be removed."}});
                }
                for (auto& category : categories) {
                    std::erase_if(category.details, [&](const DetailInfoPtr& item) {
                        const bool gone = item->state == 1 && std::find(keep.begin(), keep.end(), item->findex) == keep.end();
                        if (gone) receiver->percent(0.5f);
                        return gone;
                    });
                }
                receiver->allFinish(categories);
            }).detach();
        };
    }
};

class CleanSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeWindow> window = windowWith(0, 1);
    ListClean road;
    bool answer = true;
    int asked = 0;
    std::vector<bool> busy;
    std::vector<double> progress;
    std::optional<int64_t> cleaned;
    std::shared_ptr<CleanSession> session = CleanSession::make(
        [this] { return window; },
        {[this](std::vector<RemovalFailure>&) { return ++asked, answer; }, [this](bool b) { busy.push_back(b); },
         [this](double v) { progress.push_back(v); }, [this](int64_t bytes) { cleaned = bytes; },
         [this](std::size_t items) { return helperAsked.push_back(items), true; },
         [this](const std::vector<RemovalFailure>& told) {
             EXPECT_TRUE(cleaned.has_value()) << "after the cleaned figure";
             failures = told;
         }},
        road.starter());
    std::vector<std::size_t> helperAsked;
    std::vector<RemovalFailure> failures;

    void SetUp() override {
        window->feature->categoryInfo[0].details = {node(0, 250'000, 1), node(1, 250'000, 1), node(2, 7, 0)};
    }
};

TEST_F(CleanSessionTest, DeclinedConfirmationChangesNothing) {
    answer = false;
    EXPECT_FALSE(session->clean());
    EXPECT_EQ(road.starts, 0);
    EXPECT_TRUE(busy.empty());
    EXPECT_EQ(window->feature->categoryInfo[0].details.size(), 3u);
}

// From the confirmation to the end nothing can start a second clean on the same model.
TEST_F(CleanSessionTest, BusyUntilTheEndAndCleanedIsWhatWentAway) {
    ASSERT_TRUE(session->clean());
    EXPECT_TRUE(session->isBusy());
    EXPECT_FALSE(session->clean());
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(pumpUntil([&] { return road.starts == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return cleaned.has_value(); }));
    EXPECT_EQ(*cleaned, 500'000);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(window->feature->categoryInfo[0].details.size(), 1u);
    EXPECT_EQ(window->feature->categoryInfo[0].size, 7);
    EXPECT_FALSE(session->isBusy());
}

TEST_F(CleanSessionTest, AnItemThatStayedKeepsItsSizeAndIsNotCounted) {
    road.keep = {1};
    ASSERT_TRUE(session->clean());
    ASSERT_TRUE(pumpUntil([&] { return cleaned.has_value(); }));
    EXPECT_EQ(*cleaned, 250'000);
    const auto& details = window->feature->categoryInfo[0].details;
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0]->size, 250'000);
    EXPECT_EQ(window->feature->categoryInfo[0].state, -1);
    // The helper's road was asked for, and what stayed is said on its own, not as cleaned.
    EXPECT_EQ(helperAsked, (std::vector<std::size_t>{1}));
    EXPECT_EQ(road.helperAllowed, true);
    EXPECT_EQ(failures, (std::vector<RemovalFailure>{{"kept", "/kept", "It may not be removed."}}));
}

// The copy of the lists and the rebuild after the clean (which reads the disk again) leave the main
// queue free; the screens stay busy until the rebuilt lists are in.
TEST_F(CleanSessionTest, TheCopyAndTheRebuildLeaveTheMainQueueFree) {
    std::timed_mutex held;
    std::unique_lock gate(held);
    std::atomic<bool> rebuilding = false;
    session = CleanSession::make([this] { return window; },
                                 {{}, [this](bool b) { busy.push_back(b); }, {}, [this](int64_t bytes) { cleaned = bytes; },
                                  {}, {}},
                                 road.starter(), [&](std::vector<CategoryInfo> finished, const CleanSelection::Parents& had) {
                                     rebuilding = true;
                                     // Bounded, so a rebuild on the main queue fails the test instead of hanging it.
                                     std::unique_lock wait(held, std::defer_lock);
                                     (void)wait.try_lock_for(std::chrono::seconds(2));
                                     return CleanSelection::afterClean(std::move(finished), had);
                                 });
    ASSERT_TRUE(session->clean());
    EXPECT_EQ(road.starts, 0) << "the copy is made off the main queue first";
    ASSERT_TRUE(pumpUntil([&] { return rebuilding.load(); }));
    bool turned = false;
    platform::DispatchQueue::main().async([&] { turned = true; });
    ASSERT_TRUE(pumpUntil([&] { return turned; }));
    EXPECT_FALSE(cleaned.has_value()) << "the main queue turned while the rebuild ran";
    EXPECT_TRUE(session->isBusy());
    EXPECT_EQ(window->feature->categoryInfo[0].details.size(), 3u);
    gate.unlock();
    ASSERT_TRUE(pumpUntil([&] { return cleaned.has_value(); }));
    EXPECT_EQ(*cleaned, 500'000);
    EXPECT_EQ(window->feature->categoryInfo[0].details.size(), 1u);
    EXPECT_FALSE(session->isBusy());
}

}  // namespace
}  // namespace sweepora

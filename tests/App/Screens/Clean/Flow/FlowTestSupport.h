/*
 * Gives tests a window held in memory, detail nodes to fill it with, and two ways to run the main
 * queue. Use pumpUntil to wait for something that must happen, and settle before checking that
 * something did not.
 */
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/DetailInfo.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::flowtest {

using namespace std::chrono_literals;

// A clean window without a window: the feature and module the pages reach.
class FakeWindow : public CleanWindowControllerProtocol {
public:
    std::shared_ptr<platform::WindowController> windowController() const override { return nullptr; }
    // Handed out by reference, so what the code under test writes is what the test reads from the
    // public field.
    std::optional<FeatureInfo>& featureInfo() override { return feature; }
    ModuleInfoPtr& modelInfo() override { return module; }

    std::optional<FeatureInfo> feature;
    ModuleInfoPtr module = std::make_shared<ModuleInfo>();
};

// Categories are numbered from 0 and get no details: windowWith(6, 2) makes feature 6 with
// categories 0 and 1.
inline std::shared_ptr<FakeWindow> windowWith(int64_t finder, int categories) {
    auto window = std::make_shared<FakeWindow>();
    window->module->version = "pro";
    FeatureInfo feature;
    feature.finder = finder;
    feature.title = "System Junk";
    for (int i = 0; i < categories; ++i) {
        CategoryInfo category;
        category.finder = i;
        category.title = "Category " + std::to_string(i);
        feature.categoryInfo.push_back(category);
    }
    window->feature = feature;
    return window;
}

inline DetailInfoPtr node(int64_t findex, int64_t size, int64_t state, std::vector<DetailInfoPtr> children = {}) {
    return DetailInfo::make({.state = state, .findex = findex, .title = "n" + std::to_string(findex), .size = size,
                             .children = std::move(children)});
}

// The result tells whether the condition was met in time, so callers should assert it.
inline bool pumpUntil(const std::function<bool()>& predicate) {
    return platform::DispatchQueue::pumpMainUntil(predicate, 10s);
}

// Runs the main queue for a while, so that anything late would be seen.
inline void settle(std::chrono::milliseconds time = 120ms) {
    // The condition is never true, so this takes the full time on every call.
    platform::DispatchQueue::pumpMainUntil([] { return false; }, time);
}

}  // namespace sweepora::flowtest

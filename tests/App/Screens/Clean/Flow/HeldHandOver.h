#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "App/Screens/Clean/Flow/ScanServices.h"

namespace sweepora::test {

// The real scanner of a feature, whose last report (its hand-over of the results) is held until the
// test lets it go. Its launcher is to be used while the hold lives.
class HeldHandOver {
public:
    ScanLauncher launcher() {
        return [this](const FeatureInfo& feature, const std::string& version, ScanReports reports,
                      platform::DispatchQueue queue) {
            reports.done = [this, done = reports.done](ScanOutcome outcome) {
                std::lock_guard guard(lock_);
                release_ = [done, found = std::make_shared<ScanOutcome>(std::move(outcome))] { done(std::move(*found)); };
            };
            return ScanServices::launch(feature, version, std::move(reports), queue);
        };
    }
    // Whether the scanner has finished and holds its hand-over.
    bool held() {
        std::lock_guard guard(lock_);
        return release_ != nullptr;
    }
    void release() {
        std::function<void()> release;
        {
            std::lock_guard guard(lock_);
            release = release_;
        }
        release();
    }

private:
    std::mutex lock_;
    std::function<void()> release_;
};

}  // namespace sweepora::test

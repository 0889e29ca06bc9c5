#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Model/FeatureInfo.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Scan/Service.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// The browser privacy cleaner's entry: the scan lists the traces of every browser found, one
// category per browser (Chrome, Chromium, Firefox, Safari, in that order); the clean removes what
// is ticked. Scans and cleans run one after another on the engine's own serial queue, so they never
// overlap.
class PrivacyService : public Service {
public:
    // Starts a scan for "pro" or "regular". The feature's scan state becomes start at once; its work
    // runs on the engine's queue (`dispatch` is where it is submitted from). `showPercent` gets one
    // third after the Chromium-family browsers and after Firefox; `done` gets a copy of
    // `featureInfo` holding the categories found and their total size, after the state became end.
    // Every callback comes on the main queue; `progress` and `singleDone` are never called. Any
    // other version runs nothing and calls nothing back; the state stays start.
    static void scanPrivacy(const FeatureInfo& featureInfo, const std::string& version,
                            std::function<void(std::string, int64_t)> progress, std::function<void(float)> showPercent,
                            std::function<void(int64_t, int64_t)> singleDone,
                            std::function<void(FeatureInfo, int64_t)> done, platform::DispatchQueue dispatch);

    // Removes what is ticked in `feature`'s browser categories, in place, on the calling thread
    // (after any scan or clean before it), then recomputes every category's state and size.
    // `progress` gets 1/3 and 2/3; `done` the bytes and traces removed and what could not be
    // reached. Both on the main queue.
    static void cleanBrowser(FeatureInfo& feature, std::function<void(double)> progress,
                             std::function<void(int64_t totalSize, int64_t totalNumber, std::vector<CleanFailure>)> done);

    // The disk half of cleanBrowser for the screens, which keep reading the tree meanwhile: on the
    // calling thread (after any scan or clean before it), it only reads `categories`. `progress`
    // gets 1/3 and 2/3 on the main queue.
    static Removals removeTicked(const std::vector<CategoryInfo>& categories, std::function<void(double)> progress);
    // Its other half, on the thread that owns the tree: the removed records leave it, the states
    // and sizes are recomputed; what was removed and what could not be reached.
    static CleanTally applyRemovals(std::vector<CategoryInfo>& categories, const Removals& removals);

    // The scan's result for the current user's profiles, on the calling thread (the driver, tests).
    static std::vector<CategoryInfo> scanBrowsers();

    // The queue scans and cleans run on.
    static platform::DispatchQueue queue();
};

}  // namespace sweepora

#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Screens/Clean/Flow/AccessProbe.h"
#include "App/Screens/Clean/Flow/ScanServices.h"
#include "App/Screens/Clean/Flow/ScanTexts.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// What sets one skin's scan screen apart from another's.
struct ScanFlowParameters {
    // The longest path line, in UTF-16 code units.
    std::size_t pathUnits = ScanTexts::pathUnits;
    // Whether feature `finder`'s scan first checks that its folders can be read.
    std::function<bool(int64_t finder)> probes = AccessProbe::probes;
    // Whether the scan button views the results also before any scan and while a stopped scan
    // winds down: the re-scan button then starts the first scan too.
    bool viewsWithoutScan = false;
    // The progress fraction a scan starts at, shown as its first figure.
    float startsAt = 0;
};

// The scan page's flow, without its views: the scan button (Scan, Stop, View), the re-scan, the
// access check, the scan on the page's own queue, its reports to the page and the results written
// into the window's feature. Both scan pages of the standard skin and the alternate skin's scan
// screens drive one each. Everything but the reports runs on the main thread.
//
// The feature's look follows its entry in the scan-state table, heard through the table's change
// signal: absent Ready, start Running, suspend Stopping, end Finished. A press is judged and the
// start recorded on the main thread before the scanner is dispatched, so a second press can never
// start a second scan; every scan ends, also one whose feature has no scanner; reports of an ended
// scan are dropped; path and percent reports are folded into at most one redraw per
// `redrawInterval` however fast the scanner sends them, since a block per report from a fast walk
// would flood the main queue and freeze the window.
class ScanFlow : public std::enable_shared_from_this<ScanFlow> {
public:
    enum class Look { ready, running, stopping, finished };

    // What the page shows; each is called on the main thread and may be empty.
    struct Display {
        std::function<void(Look look)> lookChanged;
        // A scan was started: the page resets what it shows of the last one.
        std::function<void()> scanStarted;
        // The path line, already cut to its length.
        std::function<void(const std::string& path)> pathChanged;
        // The percent text (0 to 100) and the ring's fraction.
        std::function<void(int percentText, float ringFraction)> percentChanged;
        // A category finished with `size` bytes; -1 for the scan's start.
        std::function<void(int64_t index, int64_t size)> categoryDone;
        // The results are in the window's feature; `total` bytes were found.
        std::function<void(int64_t total)> scanEnded;
        // View: the results are to be shown.
        std::function<void()> handOver;
        // The scan was not started: `folder` cannot be read.
        std::function<void(const std::string& folder)> accessDenied;
        // View waits for a stopping scan (true) or no longer (false).
        std::function<void(bool waiting)> waitingForEnd;
    };
    using Parameters = ScanFlowParameters;
    using WindowLink = std::function<std::shared_ptr<CleanWindowControllerProtocol>()>;

    static constexpr std::chrono::milliseconds redrawInterval{33};
    // Posted on the main thread, the window's feature as its sender (pages may reach one window
    // through links of their own), once a scan's results are in it: a result screen opened before
    // (View while a stop winds down) shows them then.
    inline static const std::string resultsInNotification = "ScanFlowResultsIn";

    static std::shared_ptr<ScanFlow> make(WindowLink window, Display display,
                                          ScanLauncher launcher = ScanServices::launch, Parameters parameters = {});

    // The window feature's number; -1 without a window feature.
    int64_t finder() const;
    Look look() const;
    const Parameters& parameters() const { return parameters_; }
    // The progress fraction of the current or last scan, 0 to 1, and the ring's (0.05 behind until
    // the end).
    float percent() const { return percent_; }
    float ringFraction() const;

    void scanAction();
    void rescanAction();
    // The separate View button: a running scan is stopped and the results are handed over once it
    // has ended and they are in the window (heard through the scan-state table), however long the
    // stop takes; otherwise at once (a result screen opened during a pending stop reads them when
    // they come in, through `resultsInNotification`).
    void viewAction();
    bool waitingForEnd() const { return waitingForEnd_; }

private:
    struct Pending;
    ScanFlow(WindowLink window, Display display, ScanLauncher launcher, Parameters parameters);
    bool permitted(const FeatureInfo& feature);
    void start();
    ScanReports reportsFor(uint64_t generation);
    static void report(const std::shared_ptr<Pending>& pending, const std::weak_ptr<ScanFlow>& flow, uint64_t generation,
                       const std::string* path, float percent);
    void flush();
    void finish(uint64_t generation, ScanOutcome outcome);
    void announceLook();
    void endWait();

    WindowLink window_;
    Display display_;
    ScanLauncher launcher_;
    Parameters parameters_;
    platform::DispatchQueue scanDispatch_;
    std::shared_ptr<void> statusObservation_;
    std::shared_ptr<Pending> pending_;
    // Main thread only.
    uint64_t generation_ = 0;
    bool scanning_ = false;
    bool ended_ = false;
    float percent_ = 0;
    // The ticks of the categories the last scan found empty and showed off, by position.
    std::map<std::size_t, int64_t> emptiedStates_;
    bool waitingForEnd_ = false;
};

}  // namespace sweepora

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class KeepAwake;
}

namespace sweepora {

// The keep-awake pane's runs, without a view: the slider's position chooses a duration, a start
// holds the machine awake for it, one run at a time. `isSleep` (the process-wide flag the detail
// screen titles its button from) turns on only once the lock is held, and off when the run ends,
// is stopped, or is replaced. The run goes with the window that started it and with the
// application. Main thread only.
class KeepAwakeRun {
public:
    // The ten slider positions' labels, "Never" to "Always".
    static const std::vector<std::string>& tickMask();
    // The seconds of a slider position: 0 for "Never" and any position outside 0 to 9.
    static int64_t secondsOf(int64_t position);
    static constexpr int64_t always = 9223372036854775806;

    // The run shared by every keep-awake pane of the process.
    static KeepAwakeRun& shared();
    static bool isSleep() { return shared().isSleep_; }

    KeepAwakeRun();
    ~KeepAwakeRun();

    // The chosen duration, from the slider.
    void choose(int64_t position) { seconds_ = secondsOf(position); }
    // A duration in seconds, from a pane that names it; none below one second.
    void chooseSeconds(int64_t seconds) { seconds_ = seconds > 0 ? seconds : 0; }
    int64_t seconds() const { return seconds_; }
    // Starts a run of the chosen duration, replacing a running one; false when none is chosen.
    bool start();
    void stop();
    bool held() const { return isSleep_; }
    // Why the last start failed ("" after a run that started).
    const std::string& failure() const { return failure_; }

    // Called on the main queue whenever the flag or the failure changes.
    std::function<void()> changed;
    // The program holding the lock; tests give a fake one.
    static void setInhibitProgram(std::string path);

private:
    void finished(uint64_t generation, const std::string& failure);

    int64_t seconds_ = 0;
    bool isSleep_ = false;
    std::string failure_;
    uint64_t generation_ = 0;
    std::unique_ptr<platform::KeepAwake> keepAwake_;
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

}  // namespace sweepora

#pragma once
#include <memory>

#include "App/Screens/Maintenance/MaintenancePane.h"

namespace platform {
class Slider;
}

namespace sweepora {

class KeepAwakeRun;

// The keep-awake pane: the recommendations and a ten-step slider choosing how long the machine
// stays awake. The detail screen's button starts and stops the run (the process-wide one), and
// the pane says when the machine cannot be kept awake here.
class MaintenanceSleepViewController : public MaintenancePane {
public:
    static const std::vector<std::string>& featureInfo();
    static bool isSleep();

    std::weak_ptr<platform::Slider> sleepSilder;
    std::weak_ptr<platform::TextField> failureTextField;

    void setView() override;
    // The slider's action: records the chosen duration; a running run keeps its own.
    void SleepAction();
    // Starts a run; false when no duration is chosen.
    bool sleepAction();
    void stopSleepAction();

    static KeepAwakeRun& run();
    // Why the last run could not keep the machine awake, in the current language; "" when it could.
    // Unsaid, a press that took no lock would pass for a machine kept awake.
    static std::string failureText();

private:
    void runChanged();
};

}  // namespace sweepora

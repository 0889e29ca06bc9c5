#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Screens/WiFi/Flow/NetworkRows.h"
#include "App/Service/WiFi/SpeedTest.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

class WIFIDetailViewController;

// The speed-test pane: the joined network's name, the last speed test's download, upload and delay,
// and six information rows read off the main thread and read again every 300 seconds while shown.
// The detail page's button starts a test; it stays disabled, titled "Testing", until the test ends.
class WIFINetworkSpeedViewController : public ToolKitSuperViewController, public SwitchLanguageProtocol {
public:
    static constexpr std::chrono::seconds refreshInterval{300};

    std::shared_ptr<platform::View> wifiInfoCustomView;
    std::shared_ptr<platform::TextField> wifiNameLabel, wifiNameTextField, downloadSpeedLabel, downloadTextField,
        uploadSpeedLabel, uploadTextField, delayLabel, delayTextField;
    // Why there are no readings or no result: no wireless device, a speed test that failed.
    std::shared_ptr<platform::TextField> noticeTextField;
    // The row titles and their values, in the order of NetworkRows::keys().
    std::vector<std::pair<std::shared_ptr<platform::TextField>, std::shared_ptr<platform::TextField>>> infoRows;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void SwitchLanguage() override { setView(); }

    void setView();
    void setTestInfoTextFeild();
    // Builds the six rows again, each value read on a global queue.
    void setWIFIInfView();
    // Runs the speed test; the detail page's button shows that it runs. Nothing while one runs.
    void testSpeed();
    bool refreshing() const { return timer_ && timer_->isValid(); }
    // The tester testSpeed() runs; tests shorten its deadline.
    const std::shared_ptr<SpeedTest>& speedTest() const { return speedTest_; }

private:
    std::shared_ptr<WIFIDetailViewController> host() const;
    void showValue(std::size_t row, const NetworkRows::Value& value);
    void showResult(const SpeedTestResult& result);
    void testEnded(SpeedTestEnd end);
    void showNotice();

    std::optional<RefreshTimer> timer_;
    std::shared_ptr<SpeedTest> speedTest_ = SpeedTest::make();
    // Why there are no readings, the last test's trouble and what the last sweep said (text keys).
    std::string readingsNotice_, testNotice_;
    std::vector<std::string> sweepNotices_;
    bool sweeping_ = false;
    std::string lastDevices_ = "Calculating";
    // Values read for rows a later refresh replaced are dropped.
    unsigned generation_ = 0;
};

}  // namespace sweepora

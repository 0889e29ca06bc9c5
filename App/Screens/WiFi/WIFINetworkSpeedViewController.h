#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/WiFi/Flow/NetworkSpeedFlow.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

class WIFIDetailViewController;

// The speed-test pane: the joined network's name, the last speed test's download, upload and delay,
// and six information rows, over the shared speed page flow. The detail page's button starts a
// test; it stays disabled, titled "Testing", until the test ends.
class WIFINetworkSpeedViewController : public ToolKitSuperViewController, public SwitchLanguageProtocol {
public:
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
    // Builds the six rows again and has their values read.
    void setWIFIInfView();
    // Runs the speed test; the detail page's button shows that it runs. Nothing while one runs.
    void testSpeed() { flow_->testSpeed(); }
    bool refreshing() const { return flow_->refreshing(); }
    // The tester testSpeed() runs; tests shorten its deadline.
    const std::shared_ptr<SpeedTest>& speedTest() const { return flow_->speedTest(); }

private:
    std::shared_ptr<WIFIDetailViewController> host() const;
    void showValue(std::size_t row, const std::string& text);
    void showResult(const SpeedTestResult& result);
    void showNotice(const std::vector<std::string>& notice);

    std::shared_ptr<NetworkSpeedFlow> flow_;
};

}  // namespace sweepora

#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Service/WiFi/SpeedTest.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class VelmoraWiFiRootViewContoller;

// The analyser's speed-test tab: the joined network's name, three speed figures that a test fills
// in line by line, and six information rows read off the main thread, again every 300 seconds
// while shown. The analyser's button starts a test and stays disabled until the test ends; a test
// that could not run or failed says so below the figures.
class VelmoraWiFiNetworkSpeedViewController : public VelmoraToolkitSuperViewController, public SwitchLanguageProtocol {
public:
    static constexpr std::chrono::seconds refreshInterval{300};

    std::shared_ptr<platform::TextField> speedTextField, wifiNameTextField, noticeTextField;
    std::shared_ptr<platform::ImageView> scanImageView;
    std::shared_ptr<platform::View> speedCustomView, wifiInfoCustomView;
    std::vector<std::string> speedName{"Network Delay", "Download Speed", "Upload Speed"};
    // Laid out bottom to top, right before left.
    std::vector<std::string> wifiInfo;
    // The value field of each figure, under its key as the settings table words it.
    std::map<std::string, std::shared_ptr<platform::TextField>> speedViewDict;
    // The value field of each information row, in the order of wifiInfo.
    std::vector<std::shared_ptr<platform::TextField>> infoValues;

    VelmoraWiFiNetworkSpeedViewController();
    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void SwitchLanguage() override {
        setView();
        setSpeedCustomView();
    }

    void setView();
    // The three figures again, each at "0".
    void setSpeedCustomView();
    // The six rows again with empty values, each filled in when read.
    void setWIFIInfView();
    // Runs the speed test; nothing while one runs.
    void testSpeed();

    bool refreshing() const { return timer_ && timer_->isValid(); }
    // The tester testSpeed() runs; tests shorten its deadline.
    const std::shared_ptr<SpeedTest>& speedTest() const { return speedTest_; }

private:
    std::shared_ptr<VelmoraWiFiRootViewContoller> root() const;
    void setRootButtonEnabled(bool enabled);
    void showResult(const SpeedTestResult& result);
    void testEnded(SpeedTestEnd end);
    void showNotice();

    std::optional<RefreshTimer> timer_;
    std::shared_ptr<SpeedTest> speedTest_ = SpeedTest::make();
    // The last test's trouble (a text key); empty when it ran.
    std::string testNotice_;
    // Values read for rows a later rebuild replaced are dropped.
    unsigned generation_ = 0;
};

}  // namespace sweepora

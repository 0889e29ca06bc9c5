#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/WiFi/Flow/NetworkSpeedFlow.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class VelmoraWiFiRootViewContoller;

// The analyser's speed-test tab: the joined network's name, three speed figures that a test fills
// in line by line, and six information rows, over the shared speed page flow. The analyser's button
// starts a test and stays disabled until the test ends; why there are no readings or no result is
// said below the figures.
class VelmoraWiFiNetworkSpeedViewController : public VelmoraToolkitSuperViewController, public SwitchLanguageProtocol {
public:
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
    void testSpeed() { flow_->testSpeed(); }

    bool refreshing() const { return flow_->refreshing(); }
    // The tester testSpeed() runs; tests shorten its deadline.
    const std::shared_ptr<SpeedTest>& speedTest() const { return flow_->speedTest(); }

private:
    std::shared_ptr<VelmoraWiFiRootViewContoller> root() const;
    void setRootButtonEnabled(bool enabled);
    void showValue(std::size_t row, const std::string& text);
    void showResult(const SpeedTestResult& result);
    void showNotice(const std::vector<std::string>& notice);

    std::shared_ptr<NetworkSpeedFlow> flow_;
};

}  // namespace sweepora

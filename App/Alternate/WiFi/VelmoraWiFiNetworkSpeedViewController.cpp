#include "App/Alternate/WiFi/VelmoraWiFiNetworkSpeedViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/WiFi/VelmoraWiFiRootViewContoller.h"
#include "App/Alternate/WiFi/VelmoraWiFiTabViewController.h"
#include "App/Model/SettingInfo.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/WiFi/Flow/NetworkRows.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

constexpr double gap = 35;

void styled(platform::TextField& field, const std::string& font, platform::TextAlignment alignment) {
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI(font), alignment);
}

}  // namespace

VelmoraWiFiNetworkSpeedViewController::VelmoraWiFiNetworkSpeedViewController() : wifiInfo(NetworkRows::keys()) {}

void VelmoraWiFiNetworkSpeedViewController::loadView() {
    const auto [w, h] = VelmoraWiFiTabViewController::paneSize;
    auto page = platform::View::make({0, 0, w, h});
    speedTextField = hidestyle::caption({0, h - 40, w, 32});
    wifiNameTextField = hidestyle::caption({0, h - 70, w, 24});
    scanImageView = platform::ImageView::make({w / 2 - 60, h - 200, 120, 120});
    speedCustomView = platform::View::make({0, 160, w, 120});
    noticeTextField = hidestyle::caption({0, 132, w, 24});
    wifiInfoCustomView = platform::View::make({20, 0, w - 40, 126});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             speedTextField, wifiNameTextField, scanImageView, speedCustomView, noticeTextField, wifiInfoCustomView})
        page->addSubview(view);
    platform::ViewController::setView(page);
    const auto with = NetworkSpeedFlow::Display::whilePageLives(std::weak_ptr<VelmoraWiFiNetworkSpeedViewController>(sharedAs<VelmoraWiFiNetworkSpeedViewController>()));
    NetworkSpeedFlow::Display display;
    display.refreshDue = with([](VelmoraWiFiNetworkSpeedViewController& self) { self.setWIFIInfView(); });
    display.nameRead = with([](VelmoraWiFiNetworkSpeedViewController& self, const std::string& name) {
        self.wifiNameTextField->setStringValue(name == NetworkRows::unknown ? AlternateStyling::displayText(name) : name);
        styled(*self.wifiNameTextField, "wifi_view_speed_font", platform::TextAlignment::center);
    });
    display.valueRead = with([](VelmoraWiFiNetworkSpeedViewController& self, std::size_t row, const std::string& text) {
        self.showValue(row, text);
    });
    display.noticeChanged = with([](VelmoraWiFiNetworkSpeedViewController& self,
                                    const std::vector<std::string>& notice) { self.showNotice(notice); });
    display.resultRead = with(
        [](VelmoraWiFiNetworkSpeedViewController& self, const SpeedTestResult& result) { self.showResult(result); });
    display.testRunning = with(
        [](VelmoraWiFiNetworkSpeedViewController& self, bool running) { self.setRootButtonEnabled(!running); });
    flow_ = NetworkSpeedFlow::make(std::move(display));
}

void VelmoraWiFiNetworkSpeedViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setView();
}

void VelmoraWiFiNetworkSpeedViewController::viewDidDisappear() {
    VelmoraToolkitSuperViewController::viewDidDisappear();
    flow_->hidden();
}

void VelmoraWiFiNetworkSpeedViewController::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    speedTextField->setStringValue(AlternateStyling::displayText("WiFi Test"));
    styled(*speedTextField, "wifi_view_speed_title_font", platform::TextAlignment::center);
    wifiNameTextField->setStringValue(AlternateStyling::displayText(NetworkRows::unknown));
    styled(*wifiNameTextField, "wifi_view_speed_font", platform::TextAlignment::center);
    scanImageView->setImage(platform::Image::named("WiFi_Speed"));
    if (speedViewDict.empty()) setSpeedCustomView();
    setWIFIInfView();
    flow_->shown();
    showNotice(flow_->notice());
}

void VelmoraWiFiNetworkSpeedViewController::setSpeedCustomView() {
    for (const auto& subview : std::vector(speedCustomView->subviews())) subview->removeFromSuperview();
    speedViewDict.clear();
    const auto bounds = speedCustomView->bounds();
    const double W = bounds.width(), H = bounds.height();
    const int n = static_cast<int>(speedName.size());
    const int m = n / 2;
    const double L = W / std::max(m, 1) / 4;
    // Box i of n side by side about the middle, `gap` apart.
    const auto x = [&](int i) {
        if (i < m) return W / 2 - L / 2 - gap * (m - i) - L * (m - i);
        if (i == m) return W / 2 - L / 2;
        return W / 2 + L / 2 + gap * (i - m) + L * (i - m - 1);
    };
    for (int i = 0; i < n; ++i) {
        const std::string& key = speedName[static_cast<std::size_t>(i)];
        const double y = H / 2;
        auto title = hidestyle::caption({x(i), y, L + 10, H / 3 + 6});
        title->setStringValue(AlternateStyling::displayText(key));
        styled(*title, "wifi_view_speed_font", platform::TextAlignment::center);
        auto value = hidestyle::caption({x(i), y - H / 3 - 3, L + 10, H / 3});
        value->setStringValue("0");
        styled(*value, "wifi_view_info_font", platform::TextAlignment::center);
        speedViewDict[SettingInfo::valueOf(key)] = value;
        speedCustomView->addSubview(title);
        speedCustomView->addSubview(value);
    }
}

void VelmoraWiFiNetworkSpeedViewController::setWIFIInfView() {
    for (const auto& subview : std::vector(wifiInfoCustomView->subviews())) subview->removeFromSuperview();
    infoValues.clear();
    const auto bounds = wifiInfoCustomView->bounds();
    const std::size_t count = wifiInfo.size();
    const double rowHeight = bounds.height() / std::max<double>(static_cast<double>(count) / 2, 1);
    const double rowWidth = bounds.width() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = i % 2 == 0 ? bounds.midX() : 0;
        auto row = platform::View::make({x, static_cast<double>(i / 2) * rowHeight, rowWidth, rowHeight});
        auto title = hidestyle::caption({0, 0, rowWidth / 2, rowHeight});
        title->setStringValue(AlternateStyling::displayText(wifiInfo[i]) + " :");
        styled(*title, "wifi_view_speed_font", platform::TextAlignment::left);
        auto value = hidestyle::caption({rowWidth / 2, -1, rowWidth / 2, rowHeight});
        row->addSubview(title);
        row->addSubview(value);
        wifiInfoCustomView->addSubview(row);
        infoValues.push_back(value);
    }
    flow_->read();
}

void VelmoraWiFiNetworkSpeedViewController::showValue(std::size_t row, const std::string& text) {
    if (row >= infoValues.size()) return;
    auto& field = *infoValues[row];
    // A value not read shows the plain "Unkown", in every language, as on the standard page.
    field.setStringValue(text);
    styled(field, "wifi_view_info_font", platform::TextAlignment::left);
}

std::shared_ptr<VelmoraWiFiRootViewContoller> VelmoraWiFiNetworkSpeedViewController::root() const {
    const auto tabs = parent();
    return tabs ? std::dynamic_pointer_cast<VelmoraWiFiRootViewContoller>(tabs->parent()) : nullptr;
}

void VelmoraWiFiNetworkSpeedViewController::setRootButtonEnabled(bool enabled) {
    const auto shell = root();
    if (!shell || !shell->featureBtn) return;
    shell->featureBtn->setEnabled(enabled);
    shell->setBtn();
}

void VelmoraWiFiNetworkSpeedViewController::showResult(const SpeedTestResult& result) {
    using Field = SpeedTestResult::Field;
    const char* key = result.field == Field::download ? "Download Speed"
                      : result.field == Field::upload ? "Upload Speed"
                                                      : "Network Delay";
    const auto figure = speedViewDict.find(key);
    if (figure == speedViewDict.end()) return;
    figure->second->setStringValue(result.text);
    styled(*figure->second, "wifi_speedview_testinfo_textfield_font1", platform::TextAlignment::center);
}

void VelmoraWiFiNetworkSpeedViewController::showNotice(const std::vector<std::string>& notice) {
    const std::string text = NetworkSpeedFlow::noticeText(notice, AlternateStyling::displayText);
    noticeTextField->setHidden(text.empty());
    noticeTextField->setStringValue(text);
    styled(*noticeTextField, "wifi_view_speed_font", platform::TextAlignment::center);
}

}  // namespace sweepora

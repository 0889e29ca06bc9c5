#include "App/Screens/WiFi/WIFINetworkSpeedViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/WiFi/Flow/NetworkRows.h"
#include "App/Screens/WiFi/WIFIDetailViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora {

namespace {

constexpr platform::Size paneSize{632, 320};
constexpr double rowHeight = 42;
constexpr const char* rowTitleFont = "wifi_speedview_wifiinfo_textfield_font";
constexpr const char* rowValueFont = "wifi_speedview_wifiinfo_textfield_font1";
constexpr const char* resultFont = "wifi_speedview_testinfo_textfield_font1";

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

}  // namespace

void WIFINetworkSpeedViewController::loadView() {
    auto page = platform::View::make({{0, 0}, paneSize});
    wifiNameLabel = hidestyle::caption({0, 282, 140, 28});
    wifiNameTextField = hidestyle::caption({140, 282, 480, 28});
    const double column = paneSize.width / 3;
    const auto result = [&](int i, std::shared_ptr<platform::TextField>& label,
                            std::shared_ptr<platform::TextField>& value) {
        label = hidestyle::caption({column * i, 232, column - 12, 24});
        value = hidestyle::caption({column * i, 196, column - 12, 32});
    };
    result(0, downloadSpeedLabel, downloadTextField);
    result(1, uploadSpeedLabel, uploadTextField);
    result(2, delayLabel, delayTextField);
    noticeTextField = hidestyle::caption({0, 150, paneSize.width, 24});
    wifiInfoCustomView = platform::View::make({0, 0, paneSize.width, 3 * rowHeight});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             wifiNameLabel, wifiNameTextField, downloadSpeedLabel, downloadTextField, uploadSpeedLabel, uploadTextField,
             delayLabel, delayTextField, noticeTextField, wifiInfoCustomView})
        page->addSubview(view);
    platform::ViewController::setView(page);
    const auto with = NetworkSpeedFlow::Display::whilePageLives(std::weak_ptr<WIFINetworkSpeedViewController>(sharedAs<WIFINetworkSpeedViewController>()));
    NetworkSpeedFlow::Display display;
    display.refreshDue = with([](WIFINetworkSpeedViewController& self) { self.setWIFIInfView(); });
    display.nameRead = with([](WIFINetworkSpeedViewController& self, const std::string& name) {
        self.wifiNameTextField->setStringValue(name);
        UIUtil::setTextAttribute(*self.wifiNameTextField, UIInfo::nsMyUI("wifi_speedview_name_textfield_font"),
                                 platform::TextAlignment::left);
    });
    display.valueRead = with([](WIFINetworkSpeedViewController& self, std::size_t row, const std::string& text) {
        self.showValue(row, text);
    });
    display.noticeChanged = with([](WIFINetworkSpeedViewController& self, const std::vector<std::string>& notice) {
        self.showNotice(notice);
    });
    display.resultRead = with(
        [](WIFINetworkSpeedViewController& self, const SpeedTestResult& result) { self.showResult(result); });
    display.testRunning = with([](WIFINetworkSpeedViewController& self, bool running) {
        if (const auto shell = self.host()) {
            shell->cleanBtn->setEnabled(!running);
            shell->setBtn();
        }
    });
    flow_ = NetworkSpeedFlow::make(std::move(display));
}

void WIFINetworkSpeedViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
}

void WIFINetworkSpeedViewController::viewDidDisappear() {
    ToolKitSuperViewController::viewDidDisappear();
    flow_->hidden();
}

void WIFINetworkSpeedViewController::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("wifi_speedview_bg_color"));
    wifiNameLabel->setStringValue(local(local("WiFi Name") + ":"));
    wifiNameTextField->setStringValue(NetworkRows::unknown);
    UIUtil::setTextAttribute(*wifiNameLabel, UIInfo::nsMyUI("wifi_speedview_name_label_font"),
                             platform::TextAlignment::left);
    UIUtil::setTextAttribute(*wifiNameTextField, UIInfo::nsMyUI("wifi_speedview_name_textfield_font"),
                             platform::TextAlignment::left);
    for (const auto& [label, text] :
         {std::pair{downloadSpeedLabel, "Download Speed"}, std::pair{uploadSpeedLabel, "Upload Speed"},
          std::pair{delayLabel, "Network Delay"}}) {
        label->setStringValue(local(text));
        UIUtil::setTextAttribute(*label, UIInfo::nsMyUI("wifi_speedview_name_label_font"), platform::TextAlignment::left);
    }
    setWIFIInfView();
    flow_->shown();
    setTestInfoTextFeild();
    showNotice(flow_->notice());
}

void WIFINetworkSpeedViewController::setTestInfoTextFeild() {
    for (const auto& field : {downloadTextField, uploadTextField, delayTextField}) {
        if (field->stringValue().empty()) field->setStringValue("----");
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(resultFont), platform::TextAlignment::left);
    }
}

void WIFINetworkSpeedViewController::setWIFIInfView() {
    for (const auto& [title, value] : infoRows) {
        title->removeFromSuperview();
        value->removeFromSuperview();
    }
    infoRows.clear();
    const double middle = view()->bounds().width() / 2;
    const auto& keys = NetworkRows::keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string title = local(keys[i]);
        const double x = i % 2 == 1 ? 0 : middle;
        const double y = static_cast<double>(i / 2) * rowHeight;
        const double width = UIUtil::getTextWidth(rowTitleFont, title) + 12;
        auto titleField = hidestyle::caption({x, y, width, rowHeight});
        titleField->setStringValue(title + " :");
        UIUtil::setTextAttribute(*titleField, UIInfo::nsMyUI(rowTitleFont), platform::TextAlignment::left);
        auto valueField = hidestyle::caption({x + width, y, 120, rowHeight});
        wifiInfoCustomView->addSubview(titleField);
        wifiInfoCustomView->addSubview(valueField);
        infoRows.emplace_back(titleField, valueField);
    }
    flow_->read();
}

void WIFINetworkSpeedViewController::showValue(std::size_t row, const std::string& text) {
    if (row >= infoRows.size()) return;
    auto& field = *infoRows[row].second;
    field.setStringValue(text);
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI(rowValueFont), platform::TextAlignment::left);
}

std::shared_ptr<WIFIDetailViewController> WIFINetworkSpeedViewController::host() const {
    const auto tabs = parent();
    return tabs ? std::dynamic_pointer_cast<WIFIDetailViewController>(tabs->parent()) : nullptr;
}

void WIFINetworkSpeedViewController::showResult(const SpeedTestResult& result) {
    using Field = SpeedTestResult::Field;
    auto& field = result.field == Field::download ? *downloadTextField
                  : result.field == Field::upload ? *uploadTextField
                                                  : *delayTextField;
    field.setStringValue(result.text);
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI(resultFont), platform::TextAlignment::right);
}

void WIFINetworkSpeedViewController::showNotice(const std::vector<std::string>& notice) {
    const std::string text = NetworkSpeedFlow::noticeText(notice, local);
    noticeTextField->setHidden(text.empty());
    noticeTextField->setStringValue(text);
    UIUtil::setTextAttribute(*noticeTextField, UIInfo::nsMyUI("wifi_speedview_name_label_font"),
                             platform::TextAlignment::left);
}

}  // namespace sweepora

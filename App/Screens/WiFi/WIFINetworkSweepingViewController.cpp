#include "App/Screens/WiFi/WIFINetworkSweepingViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/WiFi/WIFIInfoViewController.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora {

namespace {

constexpr platform::Size paneSize{632, 320};

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

}  // namespace

void WIFINetworkSweepingViewController::loadView() {
    auto page = platform::View::make({{0, 0}, paneSize});
    const auto panel = [&](double y, std::shared_ptr<platform::View>& box, std::shared_ptr<platform::TextField>& title,
                           std::shared_ptr<platform::Button>& button) {
        box = platform::View::make({0, y, paneSize.width, 110});
        title = hidestyle::caption({24, y + 40, 360, 30});
        button = platform::Button::make({paneSize.width - 164, y + 35, 140, 40});
        for (const auto& view : std::vector<std::shared_ptr<platform::View>>{box, title, button})
            page->addSubview(view);
    };
    panel(190, nearbyCustomView, nearbyTextField, nearbyBtn);
    panel(50, historyCustomView, historyTextField, historyBtn);
    const std::weak_ptr<WIFINetworkSweepingViewController> weak = sharedAs<WIFINetworkSweepingViewController>();
    nearbyBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->nearByAction();
    };
    historyBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->historyAction();
    };
    platform::ViewController::setView(page);
}

void WIFINetworkSweepingViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
}

void WIFINetworkSweepingViewController::setView() {
    for (const auto& box : {historyCustomView, nearbyCustomView}) {
        box->setWantsLayer(true);
        auto layer = UIUtil::getLayer(box->bounds(), UIInfo::nsGradualColor("detail_detail_unselect_row_gradual"),
                                      {0, 0.5, 1}, {0, 0}, {1, 0});
        layer->setMasksToBounds(true);
        layer->setCornerRadius(4);
        box->setLayer(layer);
    }
    nearbyTextField->setStringValue(local("Nearby WiFi"));
    historyTextField->setStringValue(local("Historical Connection"));
    for (const auto& title : {nearbyTextField, historyTextField})
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("wifi_sweepview_name_textfield_font"),
                                 platform::TextAlignment::left);
    for (const auto& button : {nearbyBtn, historyBtn}) {
        button->setBordered(false);
        UIUtil::setBtnAttribute(*button, local("Show"), UIInfo::nsMyUI("wifi_sweepview_btn_font"));
    }
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
}

void WIFINetworkSweepingViewController::nearByAction() {
    UIUtil::dialogAlert(local("Error"), local("This feature cannot be used above macOS 10.14"));
}

void WIFINetworkSweepingViewController::historyAction() {
    auto controller = WIFIInfoWindowController::windowController();
    if (!controller)
        controller =
            SceneLoader::instantiateAs<WIFIInfoWindowController>("proToolKitModel", "WIFIInfoWindowController");
    if (!controller) return;
    if (const auto content =
            std::dynamic_pointer_cast<WIFIInfoViewController>(controller->window()->contentViewController()))
        content->setKind(1);
    controller->showWindow();
}

}  // namespace sweepora

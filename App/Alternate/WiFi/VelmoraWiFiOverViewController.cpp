#include "App/Alternate/WiFi/VelmoraWiFiOverViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/WiFi/Flow/WiFiReadings.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

int VelmoraWiFiOverViewController::finder() const {
    const auto delegate = windowDelegate();
    return delegate && delegate->featureInfo() ? static_cast<int>(delegate->featureInfo()->finder) : -1;
}

void VelmoraWiFiOverViewController::loadView() {
    const auto [w, h] = VelmoraLayout::containerSize;
    auto page = platform::View::make({0, 0, w, h});
    const auto back = AlternateStyling::addBackButton(*page);
    backBtn = back.button;
    backTitle = back.caption;
    titleLabel = hidestyle::caption({90, h - 110, w - 180, 34});
    descLabel = hidestyle::caption({60, h - 140, w - 120, 22});
    titleLabel->autoresizingMask = descLabel->autoresizingMask = Resizing::acrossTop;
    imageView = platform::ImageView::make({w / 2 - 110, 250, 220, 220});
    currentWifiLabel = hidestyle::caption({60, 180, w - 120, 26});
    analyzerBtn = std::make_shared<WatchBtnView>(platform::Rect{w / 2 - 80, 90, 160, 40});
    page->addSubview(titleLabel);
    page->addSubview(descLabel);
    const auto board = Resizing::centredBoard(*page);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{imageView, currentWifiLabel, analyzerBtn})
        board->addSubview(view);
    const std::weak_ptr<VelmoraWiFiOverViewController> weak = sharedAs<VelmoraWiFiOverViewController>();
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    analyzerBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->analysisAction();
    };
    platform::ViewController::setView(page);
}

void VelmoraWiFiOverViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setView();
}

void VelmoraWiFiOverViewController::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    const auto delegate = windowDelegate();
    const std::optional<FeatureInfo> feature = delegate ? delegate->featureInfo() : std::nullopt;
    titleLabel->setStringValue(SwitchLanguageService::getLocalString(feature ? feature->title : ""));
    descLabel->setStringValue(SwitchLanguageService::getLocalString(feature ? feature->description : ""));
    UIUtil::setTextAttribute(*titleLabel, UIInfo::nsMyUI("scan_view_title_font"), platform::TextAlignment::center);
    UIUtil::setTextAttribute(*descLabel, UIInfo::nsMyUI("scan_view_description_font"), platform::TextAlignment::center);
    showNetworkName("");
    // The name may take a while to read (the system bus): it follows when read.
    const std::weak_ptr<VelmoraWiFiOverViewController> weak = sharedAs<VelmoraWiFiOverViewController>();
    const unsigned asked = ++generation_;
    platform::DispatchQueue::global().async([weak, asked, readings = WiFiReadings::shared()] {
        auto name = readings->networkName().value_or("");
        platform::DispatchQueue::main().async([weak, asked, name = std::move(name)] {
            const auto self = weak.lock();
            if (self && self->generation_ == asked) self->showNetworkName(name);
        });
    });
    imageView->setImage(platform::Image::named(feature ? feature->image : ""));
    AlternateStyling::setActionButton(*analyzerBtn, AlternateStyling::displayText("Analyzer"), shared_from_this());
    AlternateStyling::setBackButton(*backBtn, *backTitle, "Back to ToolKit");
}

void VelmoraWiFiOverViewController::showNetworkName(const std::string& name) {
    currentWifiLabel->setStringValue(AlternateStyling::displayText("Current WiFi :") + name);
    UIUtil::setTextAttribute(*currentWifiLabel, UIInfo::nsMyUI("scan_view_description_font"),
                             platform::TextAlignment::center);
}

void VelmoraWiFiOverViewController::analysisAction() {
    const auto container = VelmoraRouter::containerOf(*this);
    if (!container) return;
    const auto delegate = windowDelegate();
    const std::string title = delegate && delegate->featureInfo() ? delegate->featureInfo()->title : "";
    const auto identifier = VelmoraMainTabViewController::toolkitDetailTabDictIndex.find(getFeatureTag(finder()));
    if (identifier == VelmoraMainTabViewController::toolkitDetailTabDictIndex.end()) return;
    VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, identifier->second, title,
                        [delegate](const std::shared_ptr<platform::ViewController>& opened) {
                            const auto screen = std::dynamic_pointer_cast<VelmoraToolkitSuperViewController>(opened);
                            if (screen && !screen->windowDelegate()) screen->setWindowDelegate(delegate);
                        });
}

}  // namespace sweepora

#include "App/Alternate/WiFi/VelmoraWiFiNetworkSweepingViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/WiFi/VelmoraWiFiTabViewController.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/WiFi/WIFIInfoDetailDD.h"
#include "App/Screens/WiFi/WIFISweepTableCellView.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

constexpr auto known = KnownNetworkList::Mode::known;
// The top band holds the title and, under it, a notice of up to five lines: the helper's reasons
// say how to install what is missing.
constexpr double bandHeight = 120;

}  // namespace

void VelmoraWiFiNetworkSweepingViewController::loadView() {
    const auto [w, h] = VelmoraWiFiTabViewController::paneSize;
    auto page = platform::View::make({0, 0, w, h});
    topCustomView = platform::View::make({0, h - bandHeight, w, bandHeight});
    featureTextField = hidestyle::caption({20, h - 44, 400, 28});
    noticeTextField = hidestyle::caption({20, h - bandHeight + 4, w - 40, bandHeight - 50});
    noticeTextField->maximumNumberOfLines = 0;
    noticeTextField->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    noticeTextField->setHidden(true);
    reloadIndicator = platform::ProgressIndicator::make({w - 44, h - 42, 24, 24});
    reloadIndicator->style = platform::ProgressIndicator::Style::spinning;
    reloadIndicator->isDisplayedWhenStopped = false;
    bottomView = platform::View::make({0, 0, w, h - bandHeight});
    const double width = WIFISweepTableCellView::width;
    detailTableView = platform::TableView::make({0, 0, width, h - bandHeight - 20});
    WIFISweepTableCellView::registerIn(*detailTableView, cellName);
    detailScrollView =
        hidestyle::scrolledTable({(w - width) / 2, 10, width, h - bandHeight - 20}, detailTableView, "Networks");
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             topCustomView, bottomView, featureTextField, noticeTextField, reloadIndicator, detailScrollView})
        page->addSubview(view);
    platform::ViewController::setView(page);
}

void VelmoraWiFiNetworkSweepingViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setView();
}

void VelmoraWiFiNetworkSweepingViewController::viewDidAppear() {
    VelmoraToolkitSuperViewController::viewDidAppear();
    initData();
    reloadTableView();
}

void VelmoraWiFiNetworkSweepingViewController::setView() {
    for (const auto& band : {topCustomView, bottomView}) {
        band->setWantsLayer(true);
        band->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    }
    detailTableView->setWantsLayer(true);
    detailTableView->backgroundColor = platform::Color::clear();
    detailScrollView->setWantsLayer(true);
    detailScrollView->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    detailScrollView->drawsBackground = false;
    featureTextField->setStringValue(AlternateStyling::displayText("History WiFi"));
    UIUtil::setTextAttribute(*featureTextField, UIInfo::nsMyUI("wifi_sweepview_subview_toptitle_font"),
                             platform::TextAlignment::left);
}

void VelmoraWiFiNetworkSweepingViewController::initData() {
    reloadIndicator->setHidden(false);
    reloadIndicator->startAnimation();
    const std::weak_ptr<VelmoraWiFiNetworkSweepingViewController> weak =
        sharedAs<VelmoraWiFiNetworkSweepingViewController>();
    list_->load(known, [weak](const std::string& failure) {
        if (const auto self = weak.lock()) self->loaded(failure);
    });
}

void VelmoraWiFiNetworkSweepingViewController::loaded(const std::string& failure) {
    reloadIndicator->stopAnimation();
    reloadIndicator->setHidden(true);
    noticeTextField->setStringValue(failure.empty() ? "" : AlternateStyling::displayText(failure));
    noticeTextField->setHidden(failure.empty());
    UIUtil::setTextAttribute(*noticeTextField, UIInfo::nsMyUI("wifi_speedview_wifiinfo_textfield_font1"),
                             platform::TextAlignment::left);
    reloadTableView();
}

void VelmoraWiFiNetworkSweepingViewController::reloadTableView() {
    if (!detailDD)
        detailDD =
            WIFIInfoDetailDD::attach(*detailTableView, sharedAs<VelmoraWiFiNetworkSweepingViewController>(), cellName);
    detailDD->reloadCategory(list_->rows(known));
    detailTableView->reloadData();
}

// The alerts are worded in the page's language; the passwords are the network manager's, which has
// no keychain to name.
void VelmoraWiFiNetworkSweepingViewController::updatePasswordAction(int row) {
    const std::weak_ptr<VelmoraWiFiNetworkSweepingViewController> weak =
        sharedAs<VelmoraWiFiNetworkSweepingViewController>();
    list_->updatePassword(known, row, [weak](bool found) {
        if (!found)
            UIUtil::dialogAlert(AlternateStyling::displayText("Update Error"),
                                AlternateStyling::displayText("The system keeps no password for this network."));
        else if (const auto self = weak.lock())
            self->reloadTableView();
    });
}

void VelmoraWiFiNetworkSweepingViewController::showPasswordAction(int row, int state) {
    const std::weak_ptr<VelmoraWiFiNetworkSweepingViewController> weak =
        sharedAs<VelmoraWiFiNetworkSweepingViewController>();
    list_->showPassword(known, row, state == 1, [weak](bool shown) {
        if (!shown)
            UIUtil::dialogAlert(AlternateStyling::displayText("Error"),
                                AlternateStyling::displayText("Get WiFi password failed"));
        // Also after a failure, so that the box goes back off while the password stays masked.
        if (const auto self = weak.lock()) self->reloadTableView();
    });
}

// This list offers no joining, so the switch goes back off: on, it would claim a network joined.
void VelmoraWiFiNetworkSweepingViewController::connectToWiFiAction(int, int) {
    UIUtil::dialogAlert("Error", "This feature cannot be used.");
    reloadTableView();
}

}  // namespace sweepora

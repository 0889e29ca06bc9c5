/*
 * Lays out the dashboard and keeps its figures current while it is shown. loadView builds the
 * views once; each appearance then fills the fixed parts and starts the refresh cycle, which draws
 * every figure at once and afterwards calls the four setters from its timers. Each setter reads
 * its own figures and passes them to its chart or to the battery views. Disappearing stops the
 * timers, and a change of language redraws the texts without touching them.
 */
#include "App/Screens/Status/Dashboard/BottomStatusMainViewController.h"

#include <algorithm>

#include "App/Screens/Status/Common/ComputerLabels.h"
#include "App/Screens/Status/Common/StatusLists.h"
#include "App/Service/Status/Battery.h"
#include "App/Shell/Base/PageStyling.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

using platform::Rect;

namespace {

// An empty label whose text is cut with an ellipsis at the end when it is too long for the frame.
std::shared_ptr<platform::TextField> label(const Rect& frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    field->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    return field;
}

}  // namespace

void BottomStatusMainViewController::loadView() {
    auto page = platform::View::make({{0, 0}, {pageWidth, pageHeight}});
    page->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    const auto board = Resizing::centredBoard(*page);
    // The cards and gaps take 924 of the 980 points, so left is 28: the cards start at 28, 344 and
    // 660, and the last ends at 952, 28 from the right edge.
    constexpr double cardWidth = 292, gap = 24, left = (pageWidth - 3 * cardWidth - 2 * gap) / 2;
    const auto card = [&](int i) { return Rect{{left + i * (cardWidth + gap), 110}, {cardWidth, 420}}; };
    cpu = std::make_unique<StatusChart>(*board, card(0), 180, "CPU");
    memory = std::make_unique<StatusChart>(*board, card(1), 180, "Memory");
    disk = std::make_unique<StatusChart>(*board, card(2), 180, "Disk");
    batteryImageView = std::make_shared<platform::ImageView>(Rect{{left + 8, 38}, {48, 24}});
    batteryTextField = label({{left + 66, 38}, {200, 24}});
    // The picture spans 880 to 952, flush with the last card. The two labels run from 412 to 868,
    // which leaves 12 points before it.
    computerImageView = std::make_shared<platform::ImageView>(Rect{{pageWidth - left - 72, 20}, {72, 72}});
    computerName = label({{pageWidth - left - 540, 58}, {456, 24}});
    computerDesc = label({{pageWidth - left - 540, 32}, {456, 22}});
    for (const std::shared_ptr<platform::View>& view :
         std::initializer_list<std::shared_ptr<platform::View>>{batteryImageView, batteryTextField, computerImageView,
                                                                computerName, computerDesc})
        board->addSubview(view);
    setView(page);
}

// Runs on each appearance, so colours and names are looked up again. It uses the views directly
// and therefore needs loadView to have run.
void BottomStatusMainViewController::fillStaticParts() {
    computerImageView->setImage(platform::Image::named("Mac"));
    ComputerLabels::show(*computerName, *computerDesc);
    const auto root = view();
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    // Lists and their scroll views are made transparent so that the page's own background shows
    // through.
    for (const auto* chart : {cpu.get(), memory.get(), disk.get()}) {
        chart->scrollView->drawsBackground = false;
        chart->tableView->backgroundColor = platform::Color::clear();
    }
    for (auto* chart : {cpu.get(), memory.get(), disk.get()}) chart->setCircle();
}

// The fixed parts come first because starting the cycle draws the figures immediately. The cycle
// gets a weak reference, so its ticks do not keep the page alive.
void BottomStatusMainViewController::viewWillAppear() {
    SuperViewController::viewWillAppear();
    fillStaticParts();
    // The main window sends this again on a change of appearance while the page is shown: the
    // figures are drawn again in the new look, and the timers started then are replaced, not joined.
    refresh.start(std::weak_ptr(sharedAs<BottomStatusMainViewController>()));
}

void BottomStatusMainViewController::viewDidAppear() {
    SuperViewController::viewDidAppear();
    setDrakTopShadowView();
}

// Ends the ticks while the page is hidden; the next appearance starts new ones.
void BottomStatusMainViewController::viewWillDisappear() {
    SuperViewController::viewWillDisappear();
    refresh.stop();
}

// Takes its rows from the refresh object, which remembers the last usable interval, whereas memory
// and disk are read afresh each time. Rows without a positive share are dropped, so neither legend
// nor ring has to show them.
void BottomStatusMainViewController::setCPU() { cpu->update(StatusLists::largestFirst(refresh.cpuRows(), true)); }

void BottomStatusMainViewController::setMemory() {
    memory->update(StatusLists::largestFirst(SystemStatusService::getMemoryInfo(), true));
}

void BottomStatusMainViewController::setDisk() {
    disk->update(StatusLists::largestFirst(SystemStatusService::getDiskInfo(), true));
}

// The first failure to open the battery hides both views and clears showBattery. Nothing in this
// class sets it again, so later ticks return at once, even after the page is reopened.
void BottomStatusMainViewController::setBattery() {
    if (!showBattery) return;
    Battery battery;
    if (battery.open() != Battery::kIOReturnSuccess) {
        batteryImageView->setHidden(true);
        batteryTextField->setHidden(true);
        showBattery = false;
        return;
    }
    // The kernel gives no time left while the battery is full or its rate is not known yet.
    const auto time = battery.timeRemainingFormatted().value_or(SwitchLanguageService::getLocalString("Unknown"));
    batteryTextField->setAttributedStringValue(
        UIUtil::getStringAttribute(time, UIInfo::nsMyUI("status_battery_title_font"), platform::TextAlignment::left));
    // A charge that cannot be worked out shows no level picture.
    const auto charge = battery.charge();
    // A charge of 45 gives level 3 and the picture "Battery-3".
    batteryImageView->setImage(
        charge ? platform::Image::named("Battery-" + std::to_string(StatusLists::batteryLevel(*charge))) : nullptr);
}

// Legend names and the "Unknown" text are translated when they are drawn, so all figures have to
// be drawn again. The running timers keep their rhythm.
void BottomStatusMainViewController::SwitchLanguage() {
    ComputerLabels::show(*computerName, *computerDesc);
    StatusRefresh::showAll(*this);
}

void BottomStatusMainViewController::setDrakTopShadowView() {
    PageStyling::setDrakTopShadowView(*view(), darkTopShadowView);
}

}  // namespace sweepora

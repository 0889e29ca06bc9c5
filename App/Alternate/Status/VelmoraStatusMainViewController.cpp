/*
 * Builds three ring panels and the machine's lines once, then redraws their contents while the
 * page is shown. Appearing applies the theme's colours and starts the refresh; disappearing stops
 * it. The panel setters fetch rows and pass them to show, which draws the arcs, the centre disc
 * and the legend from one sorted list so that they agree. The styling and drawing methods use the
 * views without checking them, so loadView must have run first.
 */
#include "App/Alternate/Status/VelmoraStatusMainViewController.h"

#include <algorithm>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Status/VelmoraStatusDetailDD.h"
#include "App/Screens/Status/Common/ComputerLabels.h"
#include "App/Screens/Status/Common/StatusCellView.h"
#include "App/Screens/Status/Common/StatusLists.h"
#include "App/Service/Status/Battery.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

using platform::Rect;

namespace {

// Three panels and two gaps take 3 * 270 + 2 * 22 = 854 points of the page's width.
constexpr double panelWidth = 270, panelGap = 22, panelHeight = 420, ringSide = 170, legendHeight = 150;

std::shared_ptr<platform::TextField> label(const Rect& frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    field->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    return field;
}

}  // namespace

void VelmoraStatusMainViewController::loadView() {
    const auto size = VelmoraLayout::containerSize;
    auto page = platform::View::make({{0, 0}, size});
    // The panels and the machine's lines stay together in the middle of a larger window.
    const auto board = Resizing::centredBoard(*page);
    // Half of what the panels leave free, so a page 1000 wide would get 73 on each side. The
    // battery and machine lines below are placed from the same margin.
    const double left = (size.width - 3 * panelWidth - 2 * panelGap) / 2;
    int index = 0;
    for (Panel* panel : {&cpu, &memory, &disk}) {
        // Each card starts 292 after the one before and spans 50 to 470 in height. The increment
        // sits inside the expression, so index must be used only once per pass.
        const Rect card{{left + index++ * (panelWidth + panelGap), 50}, {panelWidth, panelHeight}};
        // Two views share the card's frame because the upper one clips to its rounded corners, and
        // a clipping layer would cut off its own shadow.
        panel->shadowBgView = platform::View::make(card);
        panel->bgView = platform::View::make(card);
        // The ring host is centred, 50 in from either side of the card, and spans 260 to 430. The
        // legend below it spans 70 to 220, which leaves 40 between them.
        panel->customView =
            platform::View::make({{card.midX() - ringSide / 2, card.maxY() - 40 - ringSide}, {ringSide, ringSide}});
        const double legendWidth = panelWidth - 40;
        panel->scrollView =
            platform::ScrollView::make({{card.minX() + 20, card.minY() + 20}, {legendWidth, legendHeight}});
        panel->tableView = platform::TableView::make({{0, 0}, {legendWidth, legendHeight}});
        panel->tableView->addTableColumn(platform::TableColumn::make("legend", legendWidth));
        panel->tableView->intercellSpacing = {0, 0};
        // The name must match the one given to the legend's delegate in show, which asks the table
        // for cells by it. The width is captured by value because the factory is kept after
        // loadView returns.
        panel->tableView->registerViewFactory("StatusCellView",
                                              [legendWidth] { return StatusCellView::prototype(legendWidth); });
        panel->scrollView->setDocumentView(panel->tableView);
        // The order is the stacking order: shadow, card, then ring, with the legend added last on
        // top.
        for (const auto& view : {panel->shadowBgView, panel->bgView, panel->customView}) board->addSubview(view);
        board->addSubview(panel->scrollView);
    }
    batteryImageView = std::make_shared<platform::ImageView>(Rect{{left + 8, size.height - 82}, {48, 24}});
    batteryTextField = label({{left + 66, size.height - 82}, {200, 24}});
    computerImageView = std::make_shared<platform::ImageView>(Rect{{size.width - left - 72, size.height - 104}, {72, 72}});
    // The name and description end 12 short of the computer picture: they start 540 in from the
    // right margin and are 456 wide, while the picture takes the last 72.
    computerName = label({{size.width - left - 540, size.height - 68}, {456, 24}});
    computerDesc = label({{size.width - left - 540, size.height - 94}, {456, 22}});
    // The list's type is spelled out because the views have different pointer types, which a plain
    // braced list could not deduce.
    for (const std::shared_ptr<platform::View>& view : std::initializer_list<std::shared_ptr<platform::View>>{
             batteryImageView, batteryTextField, computerImageView, computerName, computerDesc})
        board->addSubview(view);
    computerImageView->setImage(platform::Image::named("Mac"));
    setView(page);
}

void VelmoraStatusMainViewController::viewWillAppear() {
    VelmoraSuperViewController::viewWillAppear();
    setView();
    // A change of look runs this again while the page is shown: its timers are replaced, not joined.
    refresh.start(std::weak_ptr(sharedAs<VelmoraStatusMainViewController>()));
}

// Panel titles and legend names are looked up by key when drawn, so redrawing is enough to
// translate them; the machine's labels are not part of a panel and are set separately.
void VelmoraStatusMainViewController::SwitchLanguage() {
    ComputerLabels::show(*computerName, *computerDesc);
    StatusRefresh::showAll(*this);
}

void VelmoraStatusMainViewController::viewWillDisappear() {
    VelmoraSuperViewController::viewWillDisappear();
    refresh.stop();
}

// The styling half of the page, apart from the inherited setView that takes a view. Colours are
// looked up on each call, so running it again after a change of look recolours the same views.
void VelmoraStatusMainViewController::setView() {
    ComputerLabels::show(*computerName, *computerDesc);
    const auto root = view();
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    const auto cardColor = UIInfo::nsColor("clean_main_tableview_bg_view_color");
    for (Panel* panel : {&cpu, &memory, &disk}) {
        panel->shadowBgView->setWantsLayer(true);
        const auto shadow = panel->shadowBgView->layer();
        const Rect b = panel->shadowBgView->bounds();
        shadow->setShadowOffset({0, 0});
        shadow->setShadowOpacity(1.0f);
        shadow->setShadowColor(UIInfo::nsColor("clean_main_tableview_shadow_color"));
        // The shadow's view has no background of its own, so the path is what gives the shadow its
        // shape. Inset by 7 on each side, a 270 by 420 card casts from 256 by 406, and the zero
        // offset spreads it evenly.
        shadow->setShadowPath(platform::BezierPath::rect({b.minX() + 7, b.minY() + 7, b.width() - 14, b.height() - 14}));
        panel->bgView->setWantsLayer(true);
        panel->bgView->layer()->setBackgroundColor(cardColor);
        panel->bgView->layer()->setCornerRadius(4.0);
        panel->bgView->layer()->setMasksToBounds(true);
        // The scroll view and the table both take the card's colour, so the legend does not stand
        // out as a box, even below its last row.
        panel->scrollView->backgroundColor = cardColor;
        panel->tableView->backgroundColor = cardColor;
    }
}

// view refers to the panel's own pointer, so the new disc is stored there and found again by the
// next call. Despite its name, cylesRadius is used as the full side of the square frame.
void VelmoraStatusMainViewController::setPieCenterLabel(std::shared_ptr<DrawCyclesView>& view, platform::View& parentView,
                                                        double cylesRadius, const std::string& title) {
    // Without this the old discs would pile up in the host with each refresh.
    if (view) view->removeFromSuperview();
    const double r = cylesRadius;
    const Rect host = parentView.bounds();
    // Centred across and flush with the host's top; with a side of 170 in a host 170 wide it fills
    // the host exactly.
    view = std::make_shared<DrawCyclesView>(Rect{{(host.width() - r) / 2, host.maxY() - r}, {r, r}});
    // The card's colour (white in the light look), so the title stays readable in the dark one.
    view->drawLabel(
        view->bounds(), UIInfo::nsColor("clean_main_tableview_bg_view_color"), 10.0, true,
        UIUtil::getStringAttribute(title, UIInfo::nsMyUI("status_charts_title_font"), platform::TextAlignment::center));
    parentView.addSubview(view);
}

// Rebuilds the panel from scratch: the centre disc first, then one arc view per row above it, then
// the legend. Sorting happens once, here, and arc i, legend row i and colour i all rely on that
// order.
void VelmoraStatusMainViewController::show(Panel& panel, const std::vector<StatusRow>& engineRows) {
    auto& host = *panel.customView;
    const double d = host.bounds().width();
    const auto rows = StatusLists::largestFirst(engineRows, panel.dropEmpty);
    setPieCenterLabel(panel.labelCyles, host, d, AlternateStyling::displayText(panel.titleKey));
    // The host also holds the rings, so emptying the array alone would leave the old arcs on
    // screen.
    for (const auto& ring : panel.viewArray) {
        ring->setHidden(true);
        ring->removeFromSuperview();
    }
    panel.viewArray.clear();
    // A quarter turn puts angle 0 at the top.
    const auto angles = StatusLists::segmentAngles(rows, rows.size(), 90);
    // Reading rows[i] relies on there being no more angles than rows.
    for (std::size_t i = 0; i < angles.size(); ++i) {
        auto ring =
            std::make_shared<DrawCyclesView>(Rect{{(host.bounds().width() - d) / 2, host.bounds().maxY() - d}, {d, d}});
        // The arc covers the row's share: an empty row draws none, a whole one closes the ring (the
        // start and end angles alone name the same place for both).
        const double sweep = std::min(3.6 * rows[i].size, 359.99);
        // One percent is 3.6 degrees and the arc runs clockwise, hence the subtraction: a row of
        // 25 starting at 90 ends at 0, the right-hand side. A row of 100 is cut from 360 to
        // 359.99.
        if (sweep > 0)
            ring->drawPercent(ring->bounds(), UIInfo::nsColor(StatusLists::chartColour(i)), 12.0, false, std::nullopt,
                              0, angles[i].first, angles[i].first - sweep);
        // An empty row's view is kept although nothing is drawn in it, so that positions in the
        // array still match the rows.
        panel.viewArray.push_back(ring);
    }
    for (const auto& ring : panel.viewArray) host.addSubview(ring);
    // Made at the first showing and kept by the panel, so later refreshes only exchange its rows.
    if (!panel.dd) {
        panel.dd = std::make_shared<VelmoraStatusDetailDD>(rows, "StatusCellView");
        panel.tableView->setDelegate(panel.dd);
        panel.tableView->setDataSource(panel.dd);
    }
    // The new rows must be in place before the table reloads, or it would be filled from the
    // previous list.
    panel.dd->reload(rows);
    panel.tableView->reloadData();
}

void VelmoraStatusMainViewController::setCPU() { show(cpu, refresh.cpuRows()); }

void VelmoraStatusMainViewController::setMemory() { show(memory, SystemStatusService::getMemoryInfo()); }

void VelmoraStatusMainViewController::setDisk() { show(disk, SystemStatusService::getDiskInfo()); }

// Opens the battery anew on each call to get a current reading. A failed open hides the line and
// clears showBattery; nothing here sets it again, so later calls return at once.
void VelmoraStatusMainViewController::setBattery() {
    if (!showBattery) return;
    Battery battery;
    if (battery.open() != Battery::kIOReturnSuccess) {
        batteryImageView->setHidden(true);
        batteryTextField->setHidden(true);
        showBattery = false;
        return;
    }
    // A charge that cannot be worked out (no full capacity) shows no battery line until it can.
    const auto charge = battery.charge();
    // Unlike a failed open, a missing charge hides the line only for now: the next call that gets
    // one shows it again.
    batteryImageView->setHidden(!charge);
    batteryTextField->setHidden(!charge);
    if (!charge) return;
    // A known charge without a remaining time still shows the line, with the translated "Unknown"
    // as its text.
    const auto time = battery.timeRemainingFormatted().value_or(SwitchLanguageService::getLocalString("Unknown"));
    batteryTextField->setAttributedStringValue(
        UIUtil::getStringAttribute(time, UIInfo::nsMyUI("status_battery_title_font"), platform::TextAlignment::left));
    // The picture is chosen by name from the charge's level, so level 3 would load "Battery-3".
    batteryImageView->setImage(platform::Image::named("Battery-" + std::to_string(StatusLists::batteryLevel(*charge))));
}

}  // namespace sweepora

/*
 * Builds a dashboard card from stacked views and fills it with a ring chart, a centre badge and a
 * legend table. The constructor only lays the views out; setCircle styles the card, its shadow and
 * the decorative ring, and update draws the readings. Neither of the two needs the other to have
 * run, and both can be repeated, since each removes the rings it made before. The rows given to
 * update feed both the segment angles and the table's data source, so ring and legend show the
 * same readings.
 */
#include "App/Screens/Status/Dashboard/StatusChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "App/Screens/Status/Common/StatusCellView.h"
#include "App/Screens/Status/Common/StatusLists.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

using platform::Color;
using platform::Rect;

StatusChart::StatusChart(platform::View& page, const Rect& card, double side, std::string key)
    : titleKey(std::move(key)) {
    shadowView = platform::View::make(card);
    backgroundView = platform::View::make(card);
    // Centred across the card, its top edge 40 points below the card's: a 300 by 400 card at the
    // origin with a side of 200 puts the chart at x 50, y 160.
    const Rect chart{{card.midX() - side / 2, card.maxY() - 40 - side}, {side, side}};
    customView = platform::View::make(chart);
    // Shares the chart's centre but reaches 41 points further on each side. setCircle subtracts
    // the same 82 to get the side back, so the two numbers must change together.
    const double inside = side + 82;
    insideCylesView = platform::View::make({{chart.midX() - inside / 2, chart.midY() - inside / 2}, {inside, inside}});
    const double legendWidth = card.width() - 52;
    scrollView = platform::ScrollView::make({{card.minX() + 26, card.minY() + 16}, {legendWidth, 124}});
    tableView = platform::TableView::make({{0, 0}, {legendWidth, 124}});
    auto column = std::make_shared<platform::TableColumn>("legend");
    column->width = legendWidth;
    tableView->addTableColumn(column);
    tableView->intercellSpacing = {0, 0};
    // The factory can run after the constructor has returned, so it holds the width by value. The
    // identifier has to match the string update passes to StatusDetailDD.
    tableView->registerViewFactory("StatusCellView", [legendWidth] { return StatusCellView::prototype(legendWidth); });
    scrollView->setDocumentView(tableView);
    // Added from back to front: the shadow must lie under the card, and the decorative ring under
    // the chart.
    for (const auto& view : {shadowView, backgroundView, insideCylesView, customView})
        page.addSubview(view);
    page.addSubview(scrollView);
}

void StatusChart::setCircle() {
    backgroundView->setWantsLayer(true);
    auto card = UIUtil::getLayer(Rect{{0, 0}, backgroundView->frame().size}, UIInfo::nsGradualColor("status_bg_gradual"));
    // Clipping rounds the gradient's corners but would also cut off a shadow on this layer, hence
    // the separate shadow view behind it.
    card->setMasksToBounds(true);
    card->setCornerRadius(4);
    backgroundView->setLayer(card);

    shadowView->setWantsLayer(true);
    const Rect b = shadowView->bounds();
    const auto shadow = shadowView->layer();
    shadow->setShadowPath(platform::BezierPath::rect(
        {{b.minX() + 7, b.minY() + 7}, {shadowView->frame().width() - 14, shadowView->frame().height() - 16}}));
    shadow->setShadowOffset({0, 0});
    shadow->setShadowOpacity(1);
    shadow->setShadowColor(UIInfo::nsColor("status_shadow_color"));

    if (decorativeRing_) decorativeRing_->removeFromSuperview();
    // For a side of 200, s is 282 and d is 200, so the ring starts at (282 - 200) / 2 = 41,
    // directly behind the chart area.
    const double s = insideCylesView->bounds().width(), d = s - 82;
    decorativeRing_ = std::make_shared<DrawCyclesView>(Rect{{(s - d) / 2, (insideCylesView->bounds().maxY() - d) / 2}, {d, d}});
    decorativeRing_->drawGradientCycle(decorativeRing_->bounds(), UIInfo::nsGradualColor("status_circle_gradual"), 1, d / 2);
    insideCylesView->addSubview(decorativeRing_);
}

void StatusChart::update(const std::vector<StatusRow>& rows) {
    // The badge is not in this list; setPieCenterLabel removes the previous one itself.
    for (const auto& view : viewArray) {
        view->setHidden(true);
        view->removeFromSuperview();
    }
    viewArray.clear();
    const double w = customView->bounds().width();
    const Rect ringFrame{{0, customView->bounds().maxY() - w}, {w, w}};
    auto background = std::make_shared<DrawCyclesView>(ringFrame);
    background->draw(background->bounds(), UIInfo::nsColor("status_circle_color"), 14, false);
    viewArray.push_back(background);
    // Every row but the last, which is the part of the ring no segment covers; angle 0 at the top.
    const auto angles = StatusLists::segmentAngles(rows, rows.empty() ? 0 : rows.size() - 1, 90);
    // The count asked for above is 3 for four rows and 0 for one row or none. Without the empty
    // check, size() - 1 would wrap round to a huge unsigned number.
    for (std::size_t i = 0; i < angles.size(); ++i) {
        auto segment = std::make_shared<DrawCyclesView>(ringFrame);
        // Every segment is a row but the last: the colour of its legend dot.
        const std::string key = StatusDetailDD::colourKey(static_cast<int>(i), static_cast<int>(rows.size()));
        segment->drawPercent(segment->bounds(), UIInfo::nsColor(key), 15, false,
                             std::nullopt, 0.75f, angles[i].first, angles[i].second);
        viewArray.push_back(segment);
    }
    // The background ring comes first in the list, so the segments are stacked above it.
    for (const auto& view : viewArray) customView->addSubview(view);

    if (!statusDD) {
        statusDD = std::make_shared<StatusDetailDD>(rows, "StatusCellView");
        tableView->setDelegate(statusDD);
        tableView->setDataSource(statusDD);
    }
    // The data source must hold the new rows before reloadData makes the table ask for them.
    statusDD->reload(rows);
    tableView->reloadData();
    // Comes last so that the badge lies above the rings just added.
    setPieCenterLabel(SwitchLanguageService::getLocalString(titleKey));
}

void StatusChart::setPieCenterLabel(const std::string& title) {
    if (labelCyles) labelCyles->removeFromSuperview();
    const double r = customView->bounds().width();
    const Rect area = customView->bounds();
    labelCyles = std::make_shared<DrawCyclesView>(
        Rect{{area.midX() - r / 2 + 18, area.midY() - r / 2 + 18}, {r - 35.7, r - 35.7}});
    const double w = labelCyles->frame().width();
    // The badge's label is two thirds of the disc wide; a longer title takes a smaller font rather
    // than running past the disc.
    labelCyles->drawLabel(
        labelCyles->bounds(), Color::white(), 10, true,
        UIUtil::fittedToWidth(UIUtil::getStringAttribute(title, UIInfo::nsMyUI("status_charts_title_font"),
                                                         platform::TextAlignment::center),
                              2 * w / 3 - 8));
    auto gradient = UIUtil::getLayer(Rect{{area.midX() - r / 2, 0}, {r, r}}, UIInfo::nsGradualColor("status_circle_label_gradual"),
                                     {0, 0.12, 1});
    auto mask = platform::ShapeLayer::make();
    platform::BezierPath disc;
    disc.appendArc({w / 2, w / 2}, w / 3 + 5, 0, std::numbers::pi, true);
    mask->setPath(disc);
    gradient->setMask(mask);
    // The mask's arc and the shadow's oval have the same centre, w / 2, and radius, w / 3 + 5, and
    // must change together. A chart side of 200 gives w = 164.3, a radius of about 59.8 and a
    // title limit of about 101.5, which is 18 less than the disc's diameter.
    const auto badge = labelCyles->layer();
    // The disc's own outline, so that the square gradient under the mask casts no shadow.
    badge->setShadowPath(platform::BezierPath::oval({{w / 2 - w / 3 - 5, w / 2 - w / 3 - 5}, {2 * w / 3 + 10, 2 * w / 3 + 10}}));
    badge->setShadowOffset({0, -3});
    badge->setShadowColor(UIInfo::nsColor("status_shadow_color-1"));
    badge->setShadowOpacity(0.7f);
    badge->addSublayer(gradient);
    customView->addSubview(labelCyles);
}

}  // namespace sweepora

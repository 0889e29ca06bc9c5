#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Status/Common/StatusDetailDD.h"
#include "App/Service/Status/SystemStatusService.h"

namespace platform {
class ScrollView;
class TableView;
class View;
}  // namespace platform

namespace sweepora {

class DrawCyclesView;

// One ring chart of the dashboard and its legend: a card with a drop shadow, a thin decorative
// ring, a ring of segments (one per reading, largest first, from the top clockwise; the last
// reading is the part no segment covers), a badge with the title and a legend table.
class StatusChart {
public:
    // Builds the card at `card` in `page`, the chart area a square of side `side` near its top.
    StatusChart(platform::View& page, const platform::Rect& card, double side, std::string titleKey);

    // Styles the card, its shadow and the decorative ring in the current theme.
    void setCircle();
    // Replaces the rings and the badge with ones for `rows`, and reloads the legend.
    void update(const std::vector<StatusRow>& rows);

    std::shared_ptr<platform::View> shadowView, backgroundView, insideCylesView, customView;
    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::shared_ptr<platform::View>> viewArray;
    std::shared_ptr<StatusDetailDD> statusDD;
    std::shared_ptr<DrawCyclesView> labelCyles;
    const std::string titleKey;

private:
    void setPieCenterLabel(const std::string& title);
    std::shared_ptr<DrawCyclesView> decorativeRing_;
};

}  // namespace sweepora

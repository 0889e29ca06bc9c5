#pragma once
#include <string>
#include <vector>

#include "App/Service/Status/SystemStatusService.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/TableView.h"

namespace platform {
class View;
}

namespace sweepora {

// What the legend tables of the status charts share: one row per reading, none selectable.
class LegendSource : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    LegendSource(std::vector<StatusRow> info, std::string cellName)
        : machineInfo(std::move(info)), cellName(std::move(cellName)) {}

    std::vector<StatusRow> machineInfo;
    std::string cellName;

    // Replaces the rows; the owner reloads the table.
    void reload(const std::vector<StatusRow>& info) { machineInfo = info; }

    int numberOfRows(platform::TableView&) override { return static_cast<int>(machineInfo.size()); }
    bool shouldSelectRow(platform::TableView&, int) override { return false; }

    // The localised name followed by ":", and the share with two decimals followed by "%".
    static std::string titleText(const std::string& name);
    static std::string percentText(double size);
    // A square view turned into a round dot of the theme colour `key`.
    static void makeDot(platform::View& view, const std::string& key);
};

}  // namespace sweepora

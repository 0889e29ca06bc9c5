#pragma once
#include "App/Screens/Status/Common/LegendSource.h"

namespace sweepora {

// A legend source whose cell holds its controls by tag: 100 the name, 101 the share, 102 a button
// that becomes the dot. Each row's dot takes its own numbered colour, counted from 1.
class SystemStatusTableView : public LegendSource {
public:
    SystemStatusTableView(std::vector<StatusRow> info, std::string cellName)
        : LegendSource(std::move(info), std::move(cellName)) {}

    double heightOfRow(platform::TableView&, int) override { return 20.0; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
};

}  // namespace sweepora

#pragma once
#include "App/Screens/Status/Common/LegendSource.h"

namespace sweepora {

// The legend beside a dashboard chart: each row's dot takes the colour of its ring segment
// ("charts-color-<row>"), the last row's "charts-color-end", the colour of the ring left uncovered.
class StatusDetailDD : public LegendSource {
public:
    StatusDetailDD(std::vector<StatusRow> info, std::string cellName = "StatusCellView")
        : LegendSource(std::move(info), std::move(cellName)) {}

    double heightOfRow(platform::TableView&, int) override { return 24.0; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;

    static std::string colourKey(int row, int rowCount);
};

}  // namespace sweepora

/*
 * Orders readings and turns their shares into ring angles, colour keys and a battery level.
 */
#include "App/Screens/Status/Common/StatusLists.h"

#include <algorithm>

namespace sweepora::StatusLists {

std::vector<StatusRow> largestFirst(std::vector<StatusRow> rows, bool dropEmpty) {
    // The negated test also catches NaN, for which every comparison is false and which would upset
    // the sort.
    if (dropEmpty) std::erase_if(rows, [](const StatusRow& row) { return !(row.size > 0); });
    std::stable_sort(rows.begin(), rows.end(), [](const StatusRow& a, const StatusRow& b) { return a.size > b.size; });
    return rows;
}

std::vector<std::pair<double, double>> segmentAngles(const std::vector<StatusRow>& rows, std::size_t segments,
                                                     double startAt) {
    std::vector<std::pair<double, double>> angles;
    double end = 0;
    for (std::size_t i = 0; i < std::min(segments, rows.size()); ++i) {
        const double start = end;
        // From 0, a share of 25 ends at 270, a quarter turn clockwise; a following 50 runs from
        // 270 to 450. Angles are not wrapped at 360.
        end = start + 360 - 3.6 * std::clamp(rows[i].size, 0.0, 100.0);
        angles.emplace_back(start + startAt, end + startAt);
    }
    return angles;
}

std::string chartColour(std::size_t position) { return "charts-color-" + std::to_string(position); }

// 59 gives 2 + 1 = 3; 100 gives 6, clamped to 5.
int batteryLevel(int charge) { return std::clamp(charge / 20 + 1, 1, 5); }

}  // namespace sweepora::StatusLists

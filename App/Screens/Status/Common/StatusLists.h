#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "App/Service/Status/SystemStatusService.h"

namespace sweepora::StatusLists {

// What both skins' dashboards make of the engine's lists before drawing them. Pure functions.

// The rows largest first, rows of equal size in the engine's order; with `dropEmpty`, the rows of
// size 0 or less (or not a number) are left out first.
std::vector<StatusRow> largestFirst(std::vector<StatusRow> rows, bool dropEmpty);

// Start and end angle of the ring segments of the first `segments` rows, degrees counter-clockwise
// from `startAt`, each drawn clockwise from its start over 3.6 degrees per per cent of its share
// and beginning where the one before ended. Sizes count between 0 and 100.
std::vector<std::pair<double, double>> segmentAngles(const std::vector<StatusRow>& rows, std::size_t segments,
                                                     double startAt);

// The theme colour of the ring segment and legend row at `position` ("charts-color-" and it).
std::string chartColour(std::size_t position);

// The battery picture's level for a charge in per cent: 0-19 gives 1 ... 80 and over gives 5.
int batteryLevel(int charge);

}  // namespace sweepora::StatusLists

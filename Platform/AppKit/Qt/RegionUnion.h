#pragma once
// The union of a few rectangles as a region, built in one pass: uniting them one by one costs the
// region's whole merge for each, several times what a repaint of a few small parts then draws.
#include <QRect>
#include <QRegion>
#include <vector>

namespace platform {

QRegion unionOf(const std::vector<QRect>& rects);

}  // namespace platform

#include "App/Screens/Clean/Scan/ScanViewController.h"

#include "Platform/AppKit/View.h"

namespace sweepora {

platform::Point ScanViewController::calculateFrame(int64_t bi, int64_t bcount) const {
    const auto panel = categoryCustomView.lock();
    const double c = panel ? panel->bounds().midY() : 0;
    const int64_t m = bcount / 2;
    double y = c - 13.5;
    if (bcount <= 1) {
        y = c - 13.5;
    } else if (bcount % 2 == 0) {
        y = bi < m ? c + 13.5 - 22 + 27.0 * static_cast<double>(m - 1 - bi) : c - 13.5 - 22 - 27.0 * static_cast<double>(bi - m);
    } else if (bi < m) {
        y = c + 13.5 + 27.0 * static_cast<double>(m - bi - 1);
    } else if (bi > m) {
        y = c - 13.5 - 27.0 * static_cast<double>(bi - m);
    }
    return {0, y};
}

void ScanViewController::singleDone(int64_t index, int64_t size) {
    const auto* feature = hostingFeature();
    const int64_t count = feature ? static_cast<int64_t>(feature->categoryInfo.size()) : 0;
    // A category the feature does not have gets no row.
    if (index < 0 || index >= count) return;
    showRow(index, calculateFrame(index, count), feature->categoryInfo[static_cast<std::size_t>(index)].title, size);
}

void ScanViewController::showCategories(bool scanned) {
    const auto* feature = hostingFeature();
    if (!feature) return;
    for (const auto& category : feature->categoryInfo) singleDone(category.finder, scanned ? category.size : -1);
}

// A new scan empties the sizes: left standing, the last scan's would read as this one's until each
// category reports again.
void ScanViewController::scanStarted() { showCategories(false); }

void ScanViewController::scanEnded(int64_t) { showCategories(true); }

}  // namespace sweepora

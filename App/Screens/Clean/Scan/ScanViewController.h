#pragma once
#include "App/Screens/Clean/Scan/ScanPage.h"

namespace sweepora {

// The category-list scan page (System Junk, device backups): one row per category, each filled in
// with its size as the scan reports the category.
class ScanViewController : public ScanPage {
public:
    // The origin of row `bi` of `bcount` in the panel: one column 27 points apart around the
    // panel's vertical middle, row 0 on top.
    platform::Point calculateFrame(int64_t bi, int64_t bcount) const;
    void singleDone(int64_t index, int64_t size);

protected:
    void showCategories(bool scanned) override;
    void scanStarted() override;
    void categoryDone(int64_t index, int64_t size) override { singleDone(index, size); }
    void scanEnded(int64_t total) override;
    bool keepsTextsWhileScanning() const override { return true; }
};

}  // namespace sweepora

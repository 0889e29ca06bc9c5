#pragma once
#include "App/Screens/Clean/Scan/ScanPage.h"

namespace sweepora {

// The single-total scan page (photo and mail junk, trash bins and the finders): one summary line,
// "Found Files" and a size, and for the duplicate and similar-picture finders a button that
// chooses the folder the next scan walks.
class ConcisionScanViewController : public ScanPage {
public:
    std::weak_ptr<platform::Button> selectScanPath;
    int64_t totalSize = 0;

    void loadView() override;
    void setView() override;
    // The summary line with `size` (negative: none yet).
    void singleDone(int64_t index, int64_t size);
    void selectPathAction();

protected:
    void showCategories(bool scanned) override;
    void scanStarted() override;
    void categoryDone(int64_t index, int64_t size) override;
    void scanEnded(int64_t total) override;
    void lookChanged(ScanFlow::Look look) override;
    bool keepsTextsWhileScanning() const override { return true; }
    // Whether the summary line adds the categories up as they finish, rather than showing each
    // category's own size.
    virtual bool addsUp() const;

private:
    bool choosesFolder() const;
};

}  // namespace sweepora

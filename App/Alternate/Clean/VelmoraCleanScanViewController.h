#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "App/Alternate/Clean/VelmoraScanScreen.h"

namespace sweepora {

// The scan screen of the junk features (system, photo library, mail attachments, device backups):
// one tile per category, its image, title and size, in a row centred under the heading.
class VelmoraCleanScanViewController : public VelmoraScanScreen {
public:
    // The tiles by category position: image, title, size.
    std::map<int64_t, std::vector<std::shared_ptr<platform::View>>> cateArray;

    // Category `bi` of `bcount` finished with `size` bytes: its tile is made the first time and
    // its size shown after; a position the feature does not have is skipped.
    void singleDone(int64_t bi, int64_t size);
    // The left edge of tile `bi` of `bcount` in the tiles' panel.
    double calculateFrame(int64_t bi, int64_t bcount) const;

    ScanFlow::Parameters flowParameters() const override;

protected:
    // Whether `category`'s tile shows a size: one that holds nothing to remove shows none.
    virtual bool showsSize(const CategoryInfo&) const { return true; }
    void showCategories() override;
    void scanStarted() override { reported_.clear(); }
    void categoryDone(int64_t index, int64_t size) override;
    // View reads "View" alone once the screen is laid out, and the running total from the first
    // category a scan reports until it is laid out again.
    bool showsBytes() const override { return counting_; }

private:
    // What the running scan has reported so far, by category position.
    std::map<int64_t, int64_t> reported_;
    bool counting_ = false;
};

}  // namespace sweepora

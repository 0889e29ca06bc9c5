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
    // Before any scan View reads "View" alone, until a category reports bytes.
    bool showsBytes() const override { return scanned() || totalSize > 0; }

private:
    // What the running scan has reported so far, by category position.
    std::map<int64_t, int64_t> reported_;
};

}  // namespace sweepora

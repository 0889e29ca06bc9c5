#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Service/Hide/HideInfos.h"
#include "Platform/AppKit/OutlineView.h"

namespace sweepora {

class HideDetailOutlineViewCell;

// The entries of the chosen type in the hidden items outline, one flat row each. `filterFiles` is
// a copy filtered by the keyword: searching never changes the model's lists.
class HideDetailDetailDD : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    explicit HideDetailDetailDD(std::vector<HideInfoRef> files);

    std::vector<HideInfoRef> files;
    std::vector<HideInfoRef> filterFiles;
    std::string keywords;
    const std::string cellName = "HideDetailOutlineViewCell";
    // Set by the screen: a row's show/hide switch, and a row's check box.
    std::function<void(const HideInfoRef&, platform::Control& sender)> updateHideInfoStatus;
    std::function<void(const HideInfoRef&, platform::Control& sender)> updateCheckStatus;

    // Sets the entries and applies the stored keyword again.
    void reloadData(std::vector<HideInfoRef> entries);
    // All entries for "", else those whose title contains the keyword, ignoring case.
    void searchFiles(const std::string& keyword);
    // Orders the shown rows by title (byte order) for sortby "name": "ascending", else descending.
    // `files` keeps its order, so the next search shows them unsorted again.
    void sort(const std::string& sortDirection, const std::string& sortby);

    int numberOfChildren(platform::OutlineView&, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem&) override { return false; }
    double heightOfRowByItem(platform::OutlineView&, const platform::OutlineItem&) override { return 44; }
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outline, const platform::TableColumn*,
                                            const platform::OutlineItem& item) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::OutlineView&, const platform::OutlineItem&) override;

private:
    // A row cell filled with the entry's tick, title and switch; none for an item that is no entry.
    std::shared_ptr<HideDetailOutlineViewCell> filledCell(platform::OutlineView& outline,
                                                          const platform::OutlineItem& item);
    bool registered_ = false;
};

}  // namespace sweepora

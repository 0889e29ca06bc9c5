#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableCellView.h"

namespace platform {
class GradientLayer;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailOpenFileBtnView;
class DetailTitleTextField;
class OutlineBgView;

// A file row of an outline: the box, the name (a click previews the file), the size and the button
// that shows the file in the file manager. It has no date: the rows that give one are their own cells.
class DetailDetailCellView : public platform::TableCellView {
public:
    static constexpr double width = 550;
    static constexpr double height = 40;
    explicit DetailDetailCellView(platform::Rect frame);
    std::weak_ptr<CheckBtn> checkBtn;
    // A DetailTitleTextField, or the field `makeTitle` of a subclass makes.
    std::weak_ptr<platform::TextField> titleTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    std::weak_ptr<DetailOpenFileBtnView> watchPathBtn;
    std::shared_ptr<OutlineBgView> bgView;
    std::string path;

    static void registerIn(platform::TableView& table, const std::string& identifier);

protected:
    virtual std::shared_ptr<platform::TextField> makeTitle(platform::Rect frame) const;
    virtual std::shared_ptr<DetailOpenFileBtnView> makeRevealButton(platform::Rect frame) const;
    // Whether the row has the button that shows its file in the file manager (`watchPathBtn`).
    virtual bool revealsItsFile() const { return true; }
    // After the row's own views are made: a row with controls of its own adds them.
    virtual void addControls() {}
    template <class Cell>
    static void registerCells(platform::TableView& table, const std::string& identifier);

private:
    void build();
};

template <class Cell>
void DetailDetailCellView::registerCells(platform::TableView& table, const std::string& identifier) {
    table.registerViewFactory(identifier, [identifier] {
        auto cell = std::make_shared<Cell>(platform::Rect{0, 0, width, height});
        cell->identifier = identifier;
        cell->build();
        return cell;
    });
}

// A row of the duplicate group tree: its title knows the row's level, so that only the copies (below
// the top level) preview on a click.
class DuplicateDetailCellView : public DetailDetailCellView {
public:
    using DetailDetailCellView::DetailDetailCellView;
    static void registerIn(platform::TableView& table, const std::string& identifier);

protected:
    std::shared_ptr<platform::TextField> makeTitle(platform::Rect frame) const override;
};

// Data source and delegate of a file outline over result nodes and their children: the owner's
// full list and the shown copy, filtered by title and sorted ("name", "size", "date" or
// "selection"; "ascending" or any other direction for descending). Rows are not selectable; the
// owner hears box clicks with the node and its parent (none at the top level) and reloads the
// outline after every change. No row is marked a group row, which this view layer lacks: what one
// would change, a cell drawn across every column, these one-column outlines have already.
class DetailDetailDD : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    DetailDetailDD(std::vector<DetailInfoPtr> details, std::string cellName);

    std::vector<DetailInfoPtr> details;
    std::vector<DetailInfoPtr> filterDetails_;
    std::string keyword;
    std::string sortDirection = "ascending";
    std::string sortBy = "name";
    std::string cellName;
    std::function<void(CheckBtn& box, DetailInfo& node, DetailInfo* parent)> checkClickEvent;
    bool ticksEnabled = true;
    // Reads the items of a top-level folder when its row first opens, off the main thread; until
    // then every such folder without children shows as one that opens. None: a row opens only to
    // the children its node holds.
    std::function<std::vector<DetailInfoPtr>(const std::string& folder)> contentsReader;

    virtual ~DetailDetailDD() = default;
    // The new items, with the last filter and the last sort.
    virtual void reloadDetails(std::vector<DetailInfoPtr> list);
    // The items whose title holds `word`, in the order of `details`: filtering alone sorts nothing.
    void filterDetails(const std::string& word);
    // Orders the shown items; the order stays for the next reloadDetails.
    void sortData(const std::string& direction, const std::string& by);

    int numberOfChildren(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView& outlineView, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    // A folder opened for the first time is read by `contentsReader`; its items come in with the
    // folder's tick, on the main queue, unless a clean runs by then (the next opening reads again).
    void itemDidExpand(platform::OutlineView& outlineView, const platform::OutlineItem& item) override;
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::OutlineView& outlineView,
                                                       const platform::OutlineItem& item) override;
    double heightOfRowByItem(platform::OutlineView&, const platform::OutlineItem&) override {
        return DetailDetailCellView::height;
    }
    bool shouldSelectItem(platform::OutlineView&, const platform::OutlineItem&) override { return false; }

    static std::shared_ptr<platform::GradientLayer> getSelectLayer(const platform::Rect& frame);
    static std::shared_ptr<platform::GradientLayer> getUnSelectLayer(const platform::Rect& frame);

protected:
    // A row's box: the node's state, clickable unless a clean runs, its click heard with the node
    // and its parent.
    void bindBox(CheckBtn& box, platform::OutlineView& outlineView, const platform::OutlineItem& item);
    // Tells the row's title which file it stands for, at outline `level`.
    virtual void setTitleFile(platform::TextField& title, const std::string& path, int level) const;
    // What a row's title says: the node's title.
    virtual std::string rowTitle(const DetailInfo& node) const { return node.title; }

private:
    // A folder whose items `contentsReader` has not been asked for.
    bool unread(const DetailInfo& node) const;
    // The folders asked for, weakly: being read, or read (maybe empty). Shared so that a read
    // that ends after the list is gone finds it gone.
    using Asked = std::map<const DetailInfo*, std::weak_ptr<DetailInfo>>;
    std::shared_ptr<Asked> asked_ = std::make_shared<Asked>();
};

// The file tree of lists whose rows may show thumbnails (a subclass's rows): the tree itself, with
// the switch those rows read. Its own rows show none.
class iPhotoJunkDetailDetailDD : public DetailDetailDD {
public:
    using DetailDetailDD::DetailDetailDD;
    bool cellImageViewShowData = true;
};

// The duplicate group tree: the file tree whose top-level rows are groups of identical files and
// whose rows below them are the copies; only a copy's title previews.
class DuplicateDetailDetailDD : public iPhotoJunkDetailDetailDD {
public:
    using iPhotoJunkDetailDetailDD::iPhotoJunkDetailDetailDD;

protected:
    void setTitleFile(platform::TextField& title, const std::string& path, int level) const override;
};

}  // namespace sweepora

#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TableView.h"

namespace platform {

class OutlineView;

// Items are whatever the data source hands out, compared by identity; null is the root.
using OutlineItem = std::shared_ptr<void>;

class OutlineViewDataSource {
public:
    virtual ~OutlineViewDataSource() = default;
    virtual int numberOfChildren(OutlineView& outlineView, const OutlineItem& item) = 0;
    virtual OutlineItem child(OutlineView& outlineView, int index, const OutlineItem& item) = 0;
    virtual bool isItemExpandable(OutlineView& outlineView, const OutlineItem& item) = 0;
};

class OutlineViewDelegate {
public:
    virtual ~OutlineViewDelegate() = default;
    virtual std::shared_ptr<View> viewFor(OutlineView&, const TableColumn*, const OutlineItem&) { return nullptr; }
    virtual std::shared_ptr<TableRowView> rowViewFor(OutlineView&, const OutlineItem&) { return nullptr; }
    virtual double heightOfRowByItem(OutlineView&, const OutlineItem&) { return -1; }
    virtual bool shouldSelectItem(OutlineView&, const OutlineItem&) { return true; }
    virtual bool shouldExpandItem(OutlineView&, const OutlineItem&) { return true; }
    virtual bool shouldCollapseItem(OutlineView&, const OutlineItem&) { return true; }
    virtual void selectionDidChange(OutlineView&) {}
    virtual void itemDidExpand(OutlineView&, const OutlineItem&) {}
    virtual void itemDidCollapse(OutlineView&, const OutlineItem&) {}
    virtual void didAddRowView(OutlineView&, TableRowView&, int /*row*/) {}
};

// The triangle before an expandable row: pointing right while the row is closed, down while it is
// open (the button's state). A click opens or closes the row.
class DisclosureButton : public Button {
public:
    using Button::Button;
    void draw(const Rect& dirtyRect) override;
};

// A table whose rows are the visible items of a tree: the expanded items' children follow them.
// In the outline column every row keeps room for a disclosure triangle after its indentation; an
// expandable row shows one there. A click on it, a double click on the row (unless the outline has
// a double action) and the Right and Left keys on the selected row, or the last clicked one when
// none is selected, open and close the row; Left on a row that is not open goes to its parent.
class OutlineView : public TableView {
public:
    using TableView::TableView;
    static std::shared_ptr<OutlineView> make(Rect frame = {}) { return std::make_shared<OutlineView>(frame); }

    std::shared_ptr<OutlineViewDataSource> outlineDataSource() const { return source_.lock(); }
    void setDataSource(const std::shared_ptr<OutlineViewDataSource>& source) { source_ = source; }
    std::shared_ptr<OutlineViewDelegate> outlineDelegate() const { return outlineDelegate_.lock(); }
    void setDelegate(const std::shared_ptr<OutlineViewDelegate>& delegate) { outlineDelegate_ = delegate; }

    std::shared_ptr<TableColumn> outlineTableColumn;  // the indented column (the first when unset)
    double indentationPerLevel = 16;
    static constexpr double disclosureWidth = 16;

    void expandItem(const OutlineItem& item, bool expandChildren = false);
    void collapseItem(const OutlineItem& item, bool collapseChildren = false);
    bool isItemExpanded(const OutlineItem& item) const;
    bool isExpandable(const OutlineItem& item);
    OutlineItem itemAtRow(int row) const;
    int rowForItem(const OutlineItem& item) const;  // -1 when not visible
    int levelForItem(const OutlineItem& item) const;
    int levelForRow(int row) const;
    OutlineItem parentForItem(const OutlineItem& item) const;
    // Asks the data source again for the item (and its children) and remakes its rows.
    void reloadItem(const OutlineItem& item, bool reloadChildren = false);
    // The disclosure triangle of a shown row, none for a row that cannot expand.
    std::shared_ptr<DisclosureButton> disclosureButton(int row);

    void mouseDown(const Event& event) override;
    void keyDown(const Event& event) override;

protected:
    int queryNumberOfRows() override;
    std::shared_ptr<View> queryCellView(const TableColumn* column, int row) override;
    std::shared_ptr<TableRowView> queryRowView(int row) override;
    double queryHeightOfRow(int row) override;
    bool queryShouldSelectRow(int row) override;
    void notifySelectionDidChange() override;
    void notifyDidAddRowView(TableRowView& rowView, int row) override;
    Rect cellFrame(int column, int row) const override;

private:
    struct Entry {
        OutlineItem item;
        OutlineItem parent;
        int level;
    };
    void flatten(const OutlineItem& parent, int level);
    void refresh();
    int outlineColumnIndex() const;
    void toggle(const OutlineItem& item);
    // The row the keys act on.
    int keyRow() const;

    std::weak_ptr<OutlineViewDataSource> source_;
    std::weak_ptr<OutlineViewDelegate> outlineDelegate_;
    std::vector<Entry> entries_;
    // Marks `item` open; false when it already was.
    bool open(const OutlineItem& item);
    std::map<const void*, std::weak_ptr<void>> expanded_;
    std::weak_ptr<void> keyItem_;
};

}  // namespace platform

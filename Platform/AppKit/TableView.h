#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/AppKit/Control.h"
#include "Platform/AppKit/ReusePool.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableRowView.h"

namespace platform {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfRows(TableView& tableView) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // The cell of a row in a column (the column is null for a full-width row).
    virtual std::shared_ptr<View> viewFor(TableView&, const TableColumn*, int /*row*/) { return nullptr; }
    virtual std::shared_ptr<TableRowView> rowViewFor(TableView&, int /*row*/) { return nullptr; }
    // Negative: the table's rowHeight.
    virtual double heightOfRow(TableView&, int /*row*/) { return -1; }
    virtual bool shouldSelectRow(TableView&, int /*row*/) { return true; }
    virtual void selectionDidChange(TableView&) {}
    virtual void didAddRowView(TableView&, TableRowView&, int /*row*/) {}
};

// A view-based table: one row view per row with one cell view per column, made through the
// delegate and reused by identifier (makeView). Rows are made for the visible part only.
class TableView : public Control {
public:
    using Control::Control;
    static std::shared_ptr<TableView> make(Rect frame = {}) { return std::make_shared<TableView>(frame); }

    bool isFlipped() const override { return true; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& source) { dataSource_ = source; }
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) { delegate_ = delegate; }

    // ----- Columns -----
    void addTableColumn(const std::shared_ptr<TableColumn>& column);
    void removeTableColumn(const std::shared_ptr<TableColumn>& column);
    const std::vector<std::shared_ptr<TableColumn>>& tableColumns() const { return columns_; }
    std::shared_ptr<TableColumn> tableColumn(const std::string& identifier) const;
    int column(const TableColumn* column) const;

    double rowHeight = 24;
    Size intercellSpacing{3, 2};
    bool usesAlternatingRowBackgroundColors = false;
    std::optional<Color> backgroundColor;
    SelectionHighlightStyle selectionHighlightStyle = SelectionHighlightStyle::regular;
    bool allowsMultipleSelection = false;
    bool allowsEmptySelection = true;
    Action doubleAction;

    // ----- Cells -----
    // A cell view with that identifier: a reusable one when there is one, else one from the
    // factory registered under it, else none.
    std::shared_ptr<View> makeView(const std::string& identifier);
    void registerViewFactory(const std::string& identifier, std::function<std::shared_ptr<View>()> factory);

    // ----- Rows -----
    void reloadData();
    void noteNumberOfRowsChanged();
    void reloadData(const std::set<int>& rows);
    int numberOfRows() const { return rowCount_; }
    Rect rectOfRow(int row) const;
    Rect rectOfColumn(int column) const;
    int rowAt(Point point) const;  // -1 outside the rows
    int columnAt(Point point) const;
    // The row's view; made (with its cells) when asked to and the row exists.
    std::shared_ptr<TableRowView> rowView(int row, bool makeIfNecessary = false);
    std::shared_ptr<View> viewAt(int column, int row, bool makeIfNecessary = false);
    int rowForView(const View& view) const;
    void scrollRowToVisible(int row);
    void enumerateAvailableRowViews(const std::function<void(TableRowView&, int row)>& body) const;

    // ----- Selection -----
    int selectedRow() const { return selection_.empty() ? -1 : *selection_.rbegin(); }
    const std::set<int>& selectedRowIndexes() const { return selection_; }
    void selectRowIndexes(const std::set<int>& rows, bool extend);
    void deselectRow(int row);
    void deselectAll();
    bool isRowSelected(int row) const { return selection_.count(row) > 0; }
    int clickedRow() const { return clickedRow_; }
    int clickedColumn() const { return clickedColumn_; }

    void mouseDown(const Event& event) override;
    void keyDown(const Event& event) override;
    bool acceptsFirstResponder() const override { return true; }
    // Buttons in rows take their clicks; other controls only in selected rows.
    bool validateProposedFirstResponder(const std::shared_ptr<Responder>& responder, const Event& event) override;
    void visibleRectDidChange() override;
    void viewDidMoveToSuperview() override;
    void draw(const Rect& dirtyRect) override;
    void layout() override;

protected:
    // What the rows come from; OutlineView answers from its items.
    virtual int queryNumberOfRows();
    virtual std::shared_ptr<View> queryCellView(const TableColumn* column, int row);
    virtual std::shared_ptr<TableRowView> queryRowView(int row);
    virtual double queryHeightOfRow(int row);
    virtual bool queryShouldSelectRow(int row);
    virtual void notifySelectionDidChange();
    virtual void notifyDidAddRowView(TableRowView& rowView, int row);
    // Where a cell of a row sits in its column (OutlineView indents the outline column).
    virtual Rect cellFrame(int column, int row) const;
    void discardRows();

private:
    void applySelection(std::set<int> rows);
    void recomputeGeometry();
    void tile();
    void makeRow(int row);
    void recycle(int row);
    void fitFrame();

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::vector<std::shared_ptr<TableColumn>> columns_;
    int rowCount_ = 0;
    std::vector<double> rowOffsets_;  // top of each row, and the total height at the end
    // A cell and the column it shows (-1 for a full-width row's cell).
    struct Cell {
        int column;
        std::shared_ptr<View> view;
    };
    struct Row {
        std::shared_ptr<TableRowView> view;
        std::vector<Cell> cells;
    };
    std::map<int, Row> rows_;
    ReusePool<View> reuse_{&View::identifier};
    std::set<int> selection_;
    int clickedRow_ = -1;
    int clickedColumn_ = -1;
    bool tiling_ = false;
};

}  // namespace platform

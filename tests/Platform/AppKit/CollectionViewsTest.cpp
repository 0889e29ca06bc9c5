/*
 * Drives table, outline, collection and split views in memory and checks the rows, frames,
 * selection and counts they report. The list tests follow one order: attach the data source and
 * the column or factory it needs, call reloadData, then click, press keys or scroll through the
 * views and read the result back. Small data sources count factory or callback calls, which tells
 * a reused cell from a newly built one. The split view tests need no data source and check how
 * length moves between panes. The animation test swaps the process-wide default clock for a manual
 * one and must undo that before it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/CollectionView.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SplitView.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ManualClock.h"

using namespace platform;

namespace {

struct Rows : TableViewDataSource, TableViewDelegate {
    int count = 100;
    // Counts runs of the cell factory, not calls of viewFor, so it stays still when a cell is
    // reused for another row.
    int made = 0;
    int selectionChanges = 0;
    int numberOfRows(TableView&) override { return count; }
    std::shared_ptr<View> viewFor(TableView& table, const TableColumn*, int row) override {
        // The cell comes from the factory registered as "Cell". Were that factory to return
        // another type, the cast would give null and the next line would dereference it.
        auto cell = std::dynamic_pointer_cast<TableCellView>(table.makeView("Cell"));
        // A reused cell still carries the number of its former row, so the value is written on
        // each request. It is stored as an int, the exact type rowOf casts back to.
        cell->objectValue = row;
        return cell;
    }
    void selectionDidChange(TableView&) override { ++selectionChanges; }
};

// A table of 100 rows in a scroll view 100 points high, loaded and ready to click. The factory
// lambda captures this, so a fixture must stay where it was built and not be copied or moved.
struct TableFixture {
    std::shared_ptr<Window> window = Window::make({0, 0, 200, 100});
    std::shared_ptr<ScrollView> scroll = ScrollView::make({0, 0, 200, 100});
    std::shared_ptr<TableView> table = TableView::make();
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    TableFixture() {
        table->rowHeight = 18;  // 20-point rows with the spacing: five visible
        table->addTableColumn(TableColumn::make("name", 200));
        table->registerViewFactory("Cell", [this] {
            ++rows->made;
            return TableCellView::make();
        });
        // The fixture keeps its own pointer to the rows, so a test can read the counters and
        // change the row count between reloads.
        table->setDataSource(rows);
        table->setDelegate(rows);
        scroll->setHasVerticalScroller(true);
        scroll->setDocumentView(table);
        window->contentView()->addSubview(scroll);
        // Comes last because loading asks for cells: the factory, the data source and the visible
        // height must be in place by then, or the count of five made cells would not hold.
        table->reloadData();
    }
    // The static cast is unchecked and needs a non-null cell made by this fixture's factory;
    // any_cast throws if the value is not exactly an int.
    int rowOf(const std::shared_ptr<View>& cell) const {
        return std::any_cast<int>(std::static_pointer_cast<TableCellView>(cell)->objectValue);
    }
};

TEST(TableView, MakesVisibleRowsOnlyAndReusesCellsWhenScrolling) {
    TableFixture f;
    EXPECT_EQ(f.table->numberOfRows(), 100);
    // 100 rows of 20 points each: 18 for the row and 2 for the spacing.
    EXPECT_EQ(f.table->frame().height(), 2000);
    EXPECT_EQ(f.rows->made, 5);
    ASSERT_TRUE(f.table->rowView(0));
    // Row 10 would start at 200 points, below the visible 0 to 100, so it has no view.
    EXPECT_FALSE(f.table->rowView(10));
    EXPECT_FALSE(f.scroll->verticalScroller()->isHidden());
    // The knob shows the visible share of the document: 100 of 2000 points.
    EXPECT_DOUBLE_EQ(f.scroll->verticalScroller()->knobProportion, 0.05);

    // At offset 1000 the visible rows are 50 to 54, since 1000 / 20 = 50; row 52 lies in the
    // middle of them.
    f.scroll->scrollToPoint({0, 1000});
    EXPECT_FALSE(f.table->rowView(0));
    ASSERT_TRUE(f.table->viewAt(0, 52));
    EXPECT_EQ(f.rowOf(f.table->viewAt(0, 52)), 52);
    EXPECT_EQ(f.rows->made, 5);  // the cells that scrolled away came back
    // The scroller value is the offset divided by the farthest offset, 2000 - 100 = 1900, not by
    // the full height.
    EXPECT_NEAR(f.scroll->verticalScroller()->doubleValue, 1000.0 / 1900, 1e-9);

    EventSimulator::scroll(*f.scroll, 0, 40);  // up by two rows
    // The offset drops from 1000 to 960, and 960 / 20 = 48 is the new first row.
    EXPECT_TRUE(f.table->rowView(48));
}

// A table widened widens the cells it already shows, as wide as those of the rows it makes later.
TEST(TableView, AWiderTableWidensTheCellsItAlreadyShows) {
    TableFixture f;
    // Cell widths are read only after a layout pass, here and after the resize, so that both
    // measurements come from settled frames.
    f.window->contentView()->layoutSubtreeIfNeeded();
    const double before = f.table->viewAt(0, 0)->frame().width();
    f.scroll->setFrameSize({320, 100});
    f.window->contentView()->layoutSubtreeIfNeeded();
    const double kept = f.table->viewAt(0, 0)->frame().width();
    // The scroll view grows by 120 points; asking for more than 100 leaves room for whatever width
    // a scroller or spacing takes.
    EXPECT_GT(kept, before + 100);
    f.scroll->scrollToPoint({0, 1000});
    EXPECT_EQ(f.table->viewAt(0, 52)->frame().width(), kept) << "a row made after the widening";
}

TEST(TableView, ClicksSelectRowsAndSelectionSurvivesReload) {
    TableFixture f;
    // Window y runs upward while table rows run downward, hence the subtraction from 100: 30
    // points below the top falls in row 1, which covers 20 to 40.
    EventSimulator::click(*f.window, {50, 100 - 30});  // second row from the top (flipped table)
    EXPECT_EQ(f.table->selectedRow(), 1);
    EXPECT_TRUE(f.table->rowView(1)->isSelected());
    EXPECT_EQ(f.rows->selectionChanges, 1);

    f.table->allowsMultipleSelection = true;
    // 70 points below the top is row 3, covering 60 to 80. With the command key the click adds to
    // the selection, so row 1 stays selected.
    EventSimulator::click(*f.window, {50, 100 - 70}, commandKey);
    EXPECT_EQ(f.table->selectedRowIndexes(), (std::set<int>{1, 3}));
    f.table->reloadData();
    EXPECT_TRUE(f.table->rowView(3)->isSelected());
    // With two rows left, only rows 0 and 1 exist; the reload drops row 3 from the selection and
    // keeps row 1.
    f.rows->count = 2;
    f.table->reloadData();
    EXPECT_EQ(f.table->selectedRowIndexes(), std::set<int>{1});

    f.table->deselectAll();
    // -1 stands for no selected row.
    EXPECT_EQ(f.table->selectedRow(), -1);
}

TEST(TableView, ControlsInRowsTakeClicksByKind) {
    TableFixture f;
    auto cell = f.table->viewAt(0, 2);
    auto check = Button::checkBox("x");
    // The check box covers x 0 to 20 and the field 100 to 180, so the two do not overlap and each
    // click meets only its own control.
    check->setFrame({0, 0, 20, 18});
    auto field = TextField::make({100, 0, 80, 18});
    cell->addSubview(check);
    cell->addSubview(field);
    EventSimulator::click(*check);
    EXPECT_EQ(check->state(), stateOn);  // buttons work at once
    EXPECT_EQ(f.table->selectedRow(), -1);
    EventSimulator::click(*field);  // a field in an unselected row: the click selects the row
    EXPECT_EQ(f.table->selectedRow(), 2);
    // The first click is spent on selecting the row; the field gets the keyboard only on the
    // second click, when its row is already selected.
    EXPECT_NE(f.window->firstResponder(), field);
    EventSimulator::click(*field);
    EXPECT_EQ(f.window->firstResponder(), field);
}

struct Node {
    std::string name;
    std::vector<std::shared_ptr<Node>> children;
};

// Serves a Node tree to the outline. Items are the shared Node pointers themselves, so the tests
// can compare what the outline returns with the nodes they built.
struct Tree : OutlineViewDataSource, OutlineViewDelegate {
    std::shared_ptr<Node> root = std::make_shared<Node>();
    std::vector<std::string> shown;
    int numberOfChildren(OutlineView&, const OutlineItem& item) override {
        return static_cast<int>(node(item)->children.size());
    }
    OutlineItem child(OutlineView&, int index, const OutlineItem& item) override {
        return node(item)->children[static_cast<std::size_t>(index)];
    }
    // Expandability follows from the children, so a leaf such as Logs can't be opened and gets no
    // triangle.
    bool isItemExpandable(OutlineView&, const OutlineItem& item) override { return !node(item)->children.empty(); }
    std::shared_ptr<View> viewFor(OutlineView&, const TableColumn*, const OutlineItem& item) override {
        shown.push_back(node(item)->name);
        return View::make();
    }
    // An empty item stands for the invisible root, whose children are the top-level rows. The cast
    // is unchecked: items handed to this source must point to a Node.
    Node* node(const OutlineItem& item) { return item ? static_cast<Node*>(item.get()) : root.get(); }
};

TEST(OutlineView, ExpandingShowsChildrenIndentedAndKeepsTheSelectedItem) {
    auto tree = std::make_shared<Tree>();
    auto caches = std::make_shared<Node>(Node{"Caches", {std::make_shared<Node>(Node{"a", {}}), std::make_shared<Node>(Node{"b", {}})}});
    auto logs = std::make_shared<Node>(Node{"Logs", {}});
    tree->root->children = {caches, logs};
    auto outline = OutlineView::make({0, 0, 200, 400});
    outline->addTableColumn(TableColumn::make("name", 200));
    outline->setDataSource(tree);
    outline->setDelegate(tree);
    outline->reloadData();
    EXPECT_EQ(outline->numberOfRows(), 2);

    // Logs is row 1 while Caches is closed. Opening Caches puts a and b at rows 1 and 2 and pushes
    // Logs to row 3, so the selection has to follow the item and not the row number.
    outline->selectRowIndexes({1}, false);  // Logs
    outline->expandItem(caches);
    EXPECT_EQ(outline->numberOfRows(), 4);
    EXPECT_TRUE(outline->isItemExpanded(caches));
    EXPECT_EQ(outline->itemAtRow(2), caches->children[1]);
    EXPECT_EQ(outline->levelForRow(1), 1);
    EXPECT_EQ(outline->parentForItem(caches->children[0]), caches);
    EXPECT_EQ(outline->selectedRow(), 3);  // still Logs
    // Row 1 is one level deeper than row 0, and one level indents the cell by 16 points.
    EXPECT_EQ(outline->viewAt(0, 1)->frame().minX() - outline->viewAt(0, 0)->frame().minX(), 16);
    EXPECT_GE(outline->viewAt(0, 0)->frame().minX(), OutlineView::disclosureWidth) << "room for the triangle";

    outline->collapseItem(caches);
    EXPECT_EQ(outline->numberOfRows(), 2);
    // An item under a closed parent has no row, which is reported as -1.
    EXPECT_EQ(outline->rowForItem(caches->children[0]), -1);
    outline->expandItem(logs);  // not expandable
    EXPECT_FALSE(outline->isItemExpanded(logs));
}

// Every way a person opens and closes a row, on a tree whose rows cannot be selected.
TEST(OutlineView, RowsOpenByTheirTriangleADoubleClickAndTheArrowKeys) {
    // Refuses every selection, so the arrow keys below can't rely on a selected row and must act
    // on the clicked one.
    struct Unselectable : Tree {
        bool shouldSelectItem(OutlineView&, const OutlineItem&) override { return false; }
    };
    auto tree = std::make_shared<Unselectable>();
    auto group = std::make_shared<Node>(Node{"group", {std::make_shared<Node>(Node{"copy", {}})}});
    auto other = std::make_shared<Node>(Node{"other", {std::make_shared<Node>(Node{"inner", {}})}});
    auto alone = std::make_shared<Node>(Node{"alone", {}});
    tree->root->children = {group, other, alone};
    auto window = Window::make({0, 0, 300, 300});
    auto outline = OutlineView::make({0, 0, 300, 300});
    outline->addTableColumn(TableColumn::make("name", 300));
    outline->setDataSource(tree);
    outline->setDelegate(tree);
    window->contentView()->addSubview(outline);
    outline->reloadData();

    EXPECT_TRUE(outline->disclosureButton(0));
    EXPECT_FALSE(outline->disclosureButton(2)) << "a row without children shows no triangle";
    const auto triangle = outline->disclosureButton(0);
    EXPECT_LE(triangle->frame().maxX(), outline->viewAt(0, 0)->frame().minX()) << "the cell starts after the triangle";
    EventSimulator::click(*triangle);
    EXPECT_TRUE(outline->isItemExpanded(group));
    EXPECT_EQ(outline->itemAtRow(1), group->children[0]);
    EXPECT_EQ(outline->disclosureButton(0)->state(), stateOn);
    // The button is fetched again, so the test does not depend on the earlier one surviving the
    // expansion.
    EventSimulator::click(*outline->disclosureButton(0));
    EXPECT_FALSE(outline->isItemExpanded(group));

    // A double click on the row itself; the keys act on the row clicked last.
    EventSimulator::click(*outline->viewAt(0, 1), 0, 1);
    // The last argument is the click count: a double click arrives as a click with count 1, then
    // one with count 2. Opening "other" puts "inner" at row 2 and moves "alone" to row 3.
    EventSimulator::click(*outline->viewAt(0, 1), 0, 2);
    EXPECT_TRUE(outline->isItemExpanded(other));
    EXPECT_EQ(window->firstResponder(), outline);
    EventSimulator::key(*window, std::string(FunctionKey::leftArrow));
    EXPECT_FALSE(outline->isItemExpanded(other));
    EventSimulator::key(*window, std::string(FunctionKey::rightArrow));
    EXPECT_TRUE(outline->isItemExpanded(other));
    // Left on a child goes to its parent, the next Left closes the parent.
    EventSimulator::click(*outline->viewAt(0, outline->rowForItem(other->children[0])));
    EventSimulator::key(*window, std::string(FunctionKey::leftArrow));
    // The first Left only moved from the child to its parent, so the parent is still open.
    EXPECT_TRUE(outline->isItemExpanded(other));
    EventSimulator::key(*window, std::string(FunctionKey::leftArrow));
    EXPECT_FALSE(outline->isItemExpanded(other));
    EXPECT_FALSE(outline->isItemExpanded(group));
    // Neither the clicks nor the keys got past shouldSelectItem.
    EXPECT_EQ(outline->selectedRow(), -1);

    // With a double action of its own, a double click is the outline's to use.
    int doubles = 0;
    outline->doubleAction = [&](Control&) { ++doubles; };
    EventSimulator::click(*outline->viewAt(0, 0), 0, 2);
    EXPECT_EQ(doubles, 1);
    // The double action replaces the built-in opening: the same click that opened "other" earlier
    // leaves "group" closed here.
    EXPECT_FALSE(outline->isItemExpanded(group));
}

// Five items in each section it is asked about. An index path is written section first, then item,
// so {0, 3} is the fourth item of the first section.
struct Tiles : CollectionViewDataSource {
    int numberOfItems(CollectionView&, int) override { return 5; }
    std::shared_ptr<CollectionViewItem> itemFor(CollectionView& view, IndexPath path) override {
        auto item = view.makeItem("Tile", path);
        item->representedObject = path.item;
        return item;
    }
};

TEST(CollectionView, LaysItemsOutInAGridAndSelectsByClick) {
    auto window = Window::make({0, 0, 250, 300});
    auto scroll = ScrollView::make({0, 0, 250, 300});
    auto grid = CollectionView::make();
    grid->gridLayout.itemSize = {100, 80};
    grid->gridLayout.sectionInset = {10, 10, 10, 10};
    grid->registerItem("Tile", [] { return std::make_shared<CollectionViewItem>(); });
    auto tiles = std::make_shared<Tiles>();
    grid->setDataSource(tiles);
    scroll->setDocumentView(grid);
    window->contentView()->addSubview(scroll);
    grid->reloadData();

    // The 10-point inset, the first item's 100 and a gap of 10 give x = 120. A third item would
    // need 340 points with the insets, more than the 250 available. The 20 points left over stay
    // at the right and don't widen the gap.
    EXPECT_EQ(grid->frameForItem({0, 1}), (Rect{120, 10, 100, 80}));
    EXPECT_EQ(grid->frameForItem({0, 2}), (Rect{10, 100, 100, 80}));  // two a row
    // Item 4 opens the third row: y = 10 + 2 * (80 + 10) = 190.
    EXPECT_EQ(grid->item({0, 4})->view()->frame(), (Rect{10, 190, 100, 80}));
    EventSimulator::click(*grid->item({0, 3})->view());
    EXPECT_EQ(grid->selectionIndexPaths(), (std::set<IndexPath>{{0, 3}}));
    EXPECT_TRUE(grid->item({0, 3})->isSelected());
    // Selecting from code replaces the clicked selection instead of adding to it.
    grid->selectItems({{0, 1}});
    EXPECT_FALSE(grid->item({0, 3})->isSelected());
}

TEST(SplitView, DividersPlaceThePanes) {
    struct Thick : SplitView {
        using SplitView::SplitView;
        double dividerThickness() const override { return 4; }
    };
    auto split = std::make_shared<Thick>(Rect{0, 0, 304, 100});
    auto left = View::make({0, 0, 100, 100}), right = View::make({104, 0, 200, 100});
    split->addArrangedSubview(left);
    split->addArrangedSubview(right);
    // The position is where the divider starts: left ends at 150, the divider takes 4, and right
    // gets 304 - 154 = 150.
    split->setPosition(150, 0);
    EXPECT_EQ(left->frame(), (Rect{0, 0, 150, 100}));
    EXPECT_EQ(right->frame(), (Rect{154, 0, 150, 100}));
    split->setFrameSize({608, 100});
    // The divider keeps its 4 points and the panes share the rest in proportion. They were equal,
    // so each gets (608 - 4) / 2 = 302.
    EXPECT_EQ(left->frame().width(), 302);
    EXPECT_EQ(right->frame().minX(), 306);
}

// Stacked panes of 100, 200 and 0 points: what a toggle gives or takes goes across the divider
// first, then to the other panes in order, so the panes always fill the view.
struct Stack : SplitView {
    explicit Stack(Rect frame) : SplitView(frame) { isVertical = false; }
    // With no divider thickness the pane heights add up to the height of the view, which keeps the
    // expected numbers below simple.
    double dividerThickness() const override { return 0; }
};

TEST(SplitView, TogglingAPaneMovesItsLengthAcrossTheDividerFirst) {
    auto stack = std::make_shared<Stack>(Rect{0, 0, 100, 300});
    auto top = View::make({0, 0, 100, 100}), middle = View::make({0, 0, 100, 200}), bottom = View::make({0, 0, 100, 0});
    for (const auto& pane : {top, middle, bottom}) stack->addArrangedSubview(pane);
    // The panes start with overlapping frames at y = 0; placing divider 0 at 100 and then divider
    // 1 at 300 gives the heights 100, 200 and 0.
    stack->setPosition(100, 0);
    stack->setPosition(300, 1);
    const auto heights = [&] { return std::vector<double>{top->frame().height(), middle->frame().height(), bottom->frame().height()}; };
    int completed = 0;
    const auto done = [&] { ++completed; };

    // The length a pane opens to. A pane shorter than this opens, and one already at this length
    // collapses.
    double last = 50;
    // Bottom does not touch divider 0, yet the divider passed decides who pays: top, on its far
    // side, drops from 100 to 50 and middle keeps its 200.
    stack->togglePane(bottom, 0, last, 0, done);
    EXPECT_EQ(heights(), (std::vector<double>{50, 200, 50})) << "opened from the pane across divider 0";
    EXPECT_EQ(bottom->frame().minY(), 250);
    last = 70;
    stack->togglePane(top, 0, last, 0, done);
    EXPECT_EQ(heights(), (std::vector<double>{70, 180, 50})) << "a pane short of the length opens to it";
    stack->togglePane(top, 0, last, 0, done);
    EXPECT_EQ(heights(), (std::vector<double>{0, 250, 50})) << "an open pane collapses into the pane across the divider";
    EXPECT_EQ(last, 70) << "and its length is kept";
    // Top is at 0 and wants 280: middle gives its 250 and bottom the remaining 30, going from 50
    // to 20.
    last = 280;
    stack->togglePane(top, 0, last, 0, done);
    EXPECT_EQ(heights(), (std::vector<double>{280, 0, 20})) << "the middle gives all it has, then the bottom";
    // With a duration of 0 each of the four toggles has called its completion by now, without a
    // clock step or a drained queue.
    EXPECT_EQ(completed, 4);

    stack->setPaneHidden(top, 0, true);
    EXPECT_TRUE(top->isHidden());
    EXPECT_EQ(heights(), (std::vector<double>{0, 280, 20})) << "a hidden pane gives its length across the divider";
    stack->setPaneHidden(top, 0, false);
    EXPECT_FALSE(top->isHidden());
}

// Panes holding above the others keep their length when the view is resized; with nothing left in
// the yielding panes, every pane shares the change.
TEST(SplitView, ResizingChangesOnlyThePanesOfTheLowestHoldingPriority) {
    auto stack = std::make_shared<Stack>(Rect{0, 0, 100, 300});
    auto top = View::make({0, 0, 100, 100}), middle = View::make({0, 0, 100, 150}), bottom = View::make({0, 0, 100, 50});
    for (const auto& pane : {top, middle, bottom}) stack->addArrangedSubview(pane);
    stack->setPosition(100, 0);
    stack->setPosition(250, 1);
    // To a thousandth: the panes were laid out in proportion first.
    const auto heights = [&] {
        std::vector<double> h;
        for (const auto& pane : {top, middle, bottom}) h.push_back(std::round(pane->frame().height() * 1000) / 1000);
        return h;
    };
    // The second argument is the pane index. Top and bottom now hold above middle, which keeps its
    // default priority and so takes the changes first.
    stack->setHoldingPriority(260, 0);
    stack->setHoldingPriority(260, 2);

    stack->setFrameSize({100, 500});
    EXPECT_EQ(heights(), (std::vector<double>{100, 350, 50}));
    EXPECT_NEAR(bottom->frame().minY(), 450, 1e-9);
    stack->setFrameSize({100, 200});
    EXPECT_EQ(heights(), (std::vector<double>{100, 50, 50}));
    // The view must lose 100 points but middle has only 50, so the panes shrink in proportion
    // instead: 100, 50 and 50 are each halved.
    stack->setFrameSize({100, 100});
    EXPECT_EQ(heights(), (std::vector<double>{50, 25, 25})) << "too short for the held panes: all give way";
}

TEST(SplitView, AnAnimatedToggleStepsOnTheClockAndANewOneDropsIt) {
    const auto clock = std::make_shared<ManualClock>();
    // Installed before the toggles start, so that animation time moves only through step below.
    Clock::setDefaultClock(clock);
    auto stack = std::make_shared<Stack>(Rect{0, 0, 100, 200});
    auto top = View::make({0, 0, 100, 200}), bottom = View::make({0, 0, 100, 0});
    stack->addArrangedSubview(top);
    stack->addArrangedSubview(bottom);
    // Advances the clock first and drains the main queue after, so that work made due by the new
    // time runs before the next check.
    const auto step = [&](std::chrono::milliseconds by) {
        clock->advance(by);
        MainQueue::shared().drain();
    };

    int completed = 0;
    double last = 80;
    stack->togglePane(bottom, 0, last, 0.5, [&] { ++completed; });
    EXPECT_EQ(bottom->frame().height(), 0) << "nothing moves before the clock does";
    step(std::chrono::milliseconds(250));
    EXPECT_GT(bottom->frame().height(), 0);
    EXPECT_LT(bottom->frame().height(), 80);
    EXPECT_EQ(completed, 0);
    // 250 + 300 = 550 ms, past the half second, so the pane lands exactly on 80 and the completion
    // runs once.
    step(std::chrono::milliseconds(300));
    EXPECT_EQ(bottom->frame().height(), 80);
    EXPECT_EQ(top->frame().height(), 120);
    EXPECT_EQ(completed, 1);

    last = 200;
    stack->togglePane(top, 0, last, 0.5, [&] { ++completed; });
    step(std::chrono::milliseconds(100));
    double kept = 0;
    // A length of 0 makes the open bottom pane collapse at once, and the empty callback means
    // nothing is reported for it.
    stack->togglePane(bottom, 0, kept, 0, {});
    // Runs past the end the first toggle would have had. Bottom would reach 0 under either toggle,
    // so it is the completion count that shows the first was dropped.
    step(std::chrono::milliseconds(600));
    EXPECT_EQ(completed, 1) << "the dropped toggle never completes";
    EXPECT_EQ(bottom->frame().height(), 0);
    // The default clock outlives the test, so the manual one is taken out again. The checks above
    // use EXPECT, which does not return early; a failing ASSERT would skip this line.
    Clock::setDefaultClock(nullptr);
}

}  // namespace

namespace {

struct ManyItems : platform::CollectionViewDataSource {
    int count = 10000;
    // Counts the items the grid asks for, new or reused, while the test's built counts only
    // factory runs.
    int made = 0;
    int numberOfItems(platform::CollectionView&, int) override { return count; }
    std::shared_ptr<platform::CollectionViewItem> itemFor(platform::CollectionView& grid, platform::IndexPath path) override {
        ++made;
        auto item = grid.makeItem("cell", path);
        item->view();
        return item;
    }
};

}  // namespace

// A grid of ten thousand items makes only those in view, and scrolling reuses them.
TEST(CollectionView, MakesVisibleItemsOnlyAndReusesThemWhenScrolling) {
    auto scroll = platform::ScrollView::make({0, 0, 300, 200});
    auto grid = platform::CollectionView::make({0, 0, 300, 200});
    grid->gridLayout.itemSize = {100, 100};
    grid->gridLayout.minimumInteritemSpacing = 0;
    grid->gridLayout.minimumLineSpacing = 0;
    int built = 0;
    grid->registerItem("cell", [&built] {
        ++built;
        auto item = std::make_shared<platform::CollectionViewItem>();
        item->reuseIdentifier = "cell";
        item->setView(platform::View::make({0, 0, 100, 100}));
        return item;
    });
    auto source = std::make_shared<ManyItems>();
    grid->setDataSource(source);
    scroll->setDocumentView(grid);
    grid->reloadData();
    // Three items of 100 fit across 300 points. The integer division gives 3333 full rows, and the
    // added 100 is the last row, which holds the one item left over.
    EXPECT_EQ(grid->frame().height(), 10000 / 3 * 100 + 100);
    // 200 visible points show two rows of three, items 0 to 5.
    EXPECT_EQ(source->made, 6);
    EXPECT_NE(grid->item({0, 5}), nullptr);
    EXPECT_EQ(grid->item({0, 6}), nullptr);
    // Offset 150000 is row 1500, whose first item is 1500 * 3 = 4500.
    scroll->contentView()->scrollToPoint({0, 150000});
    EXPECT_EQ(grid->item({0, 0}), nullptr);
    EXPECT_NE(grid->item({0, 4500}), nullptr);
    // Allows two screenfuls of six, so new items may be built before the old ones are given back,
    // but no more than that.
    EXPECT_LE(built, 12);
    // The point is in document coordinates: x 150 is column 1 and y 150050 is row 1500, so the
    // item is 4500 + 1.
    EXPECT_EQ(grid->indexPathForItem({150, 150050}), (platform::IndexPath{0, 4501}));
}

#pragma once
#include <memory>

#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableRowView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// An outline view whose row controls (check boxes, buttons, fields) take the first click.
class OutlineView : public platform::OutlineView {
public:
    using platform::OutlineView::OutlineView;
    bool validateProposedFirstResponder(const std::shared_ptr<platform::Responder>&, const platform::Event&) override {
        return true;
    }
};

// A row that shows its selection as a flat block of `tableSelectColor` and is transparent otherwise.
class CustomHighlineRowView : public platform::TableRowView {
public:
    using TableRowView::TableRowView;
    platform::Color tableSelectColor = platform::Color::white();
    // Asks for a redraw: a shown row recoloured after an appearance change kept the old colour
    // until something else happened to repaint it.
    void setTableSelectColor(const platform::Color& color) { tableSelectColor = color, setNeedsDisplay(); }
    void draw(const platform::Rect& dirtyRect) override;
};

// A row that never shows a selection.
class CustomOutlineRowView : public platform::TableRowView {
public:
    using TableRowView::TableRowView;
    bool isEmphasized() const override { return false; }
    void setEmphasized(bool) override {}
    bool acceptsFirstResponder() const override { return false; }
    void draw(const platform::Rect& dirtyRect) override;
};

// The background view of file-row cells, found by its tag.
class OutlineBgView : public platform::View {
public:
    using View::View;
    static constexpr int bgTag = 1010101;
    int tag() const override { return bgTag; }
};

// A cell with a label and a horizontal rule as outlets.
class LeftTableViewCell : public platform::TableCellView {
public:
    using TableCellView::TableCellView;
    std::weak_ptr<platform::TextField> textLabel;
    std::weak_ptr<platform::Box> HorizontalLine;
};

}  // namespace sweepora

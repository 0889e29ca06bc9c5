/*
 * Declares the view behind a table row's cells, with its selection state and the drawing steps a
 * subclass may override. TableView sets the highlight style, frame and selected state when it
 * makes a row, and updates the selected state as the selection changes.
 */
#pragma once
#include <memory>

#include "Platform/AppKit/View.h"

namespace platform {

// With `none` the row still records that it is selected, but drawSelection is not called.
enum class SelectionHighlightStyle { none = -1, regular = 0, sourceList = 1 };

// The view of one table row; it draws the row's background and selection behind its cells.
class TableRowView : public View {
public:
    using View::View;
    static std::shared_ptr<TableRowView> make(Rect frame = {}) { return std::make_shared<TableRowView>(frame); }

    bool isFlipped() const override { return true; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    virtual bool isEmphasized() const { return emphasized_; }
    virtual void setEmphasized(bool emphasized) { emphasized_ = emphasized; }
    SelectionHighlightStyle selectionHighlightStyle = SelectionHighlightStyle::regular;
    // Unset by default, which leaves the row without a fill of its own.
    std::optional<Color> backgroundColor;

    void draw(const Rect& dirtyRect) override;
    virtual void drawBackground(const Rect& dirtyRect);
    virtual void drawSelection(const Rect& dirtyRect);

private:
    bool selected_ = false;
    bool emphasized_ = true;
};

}  // namespace platform

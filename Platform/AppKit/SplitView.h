#pragma once
#include <memory>
#include <vector>

#include "Platform/AppKit/View.h"

namespace platform {

class SplitView;

class SplitViewDelegate {
public:
    virtual ~SplitViewDelegate() = default;
    // Limits of a divider's position; return the proposed value to leave it free.
    virtual double constrainMinCoordinate(SplitView&, double proposed, int /*dividerIndex*/) { return proposed; }
    virtual double constrainMaxCoordinate(SplitView&, double proposed, int /*dividerIndex*/) { return proposed; }
    virtual void splitViewDidResizeSubviews(SplitView&) {}
};

// Panes side by side (vertical dividers, isVertical) or stacked, with dividers between them
// that the user drags. Subclasses choose the divider's thickness.
class SplitView : public View {
public:
    enum class DividerStyle { thick = 1, thin = 2, paneSplitter = 3 };

    using View::View;
    static std::shared_ptr<SplitView> make(Rect frame = {}) { return std::make_shared<SplitView>(frame); }

    bool isFlipped() const override { return true; }
    bool isVertical = true;
    DividerStyle dividerStyle = DividerStyle::thin;
    virtual double dividerThickness() const;
    std::optional<Color> dividerColor;

    std::shared_ptr<SplitViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SplitViewDelegate>& delegate) { delegate_ = delegate; }

    const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return subviews(); }
    void addArrangedSubview(const std::shared_ptr<View>& view) { addSubview(view); adjustSubviews(); }

    // Puts divider `index` at `position` (along the split axis) and lays the panes out.
    void setPosition(double position, int dividerIndex);
    double positionOfDivider(int dividerIndex) const;
    // Shares the length among the panes in proportion to their current sizes.
    void adjustSubviews();
    Rect dividerRect(int dividerIndex) const;

    void resizeSubviews(Size oldSize) override;
    void draw(const Rect& dirtyRect) override;
    virtual void drawDivider(const Rect& rect);
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event&) override { dragging_ = -1; }

private:
    double length(const View& v) const { return isVertical ? v.frame().width() : v.frame().height(); }
    double along(Point p) const { return isVertical ? p.x : p.y; }
    void placePanes(const std::vector<double>& lengths);

    std::weak_ptr<SplitViewDelegate> delegate_;
    int dragging_ = -1;
};

}  // namespace platform

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/AppKit/TimedProgress.h"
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
    // When the view is resized, only the panes of the lowest holding priority change length (in
    // proportion to theirs); every pane holds at 250 until told otherwise.
    void setHoldingPriority(double priority, std::size_t paneIndex);
    double holdingPriority(std::size_t paneIndex) const;
    Rect dividerRect(int dividerIndex) const;

    // Opens a pane shorter than `lastLength` (collapsed, or part way) to it, or collapses one that
    // has it and keeps its length in `lastLength`, over `duration` seconds (0: at once). The length comes from, or goes
    // to, the pane across divider `dividerIndex` (the one before it when `pane` lies after it, else
    // the one after it), then the other panes in order, so the panes always fill the view.
    // `completion` runs once the panes are in place; a toggle still running is dropped, its
    // completion unrun.
    void togglePane(const std::shared_ptr<View>& pane, int dividerIndex, double& lastLength, double duration,
                    std::function<void()> completion);
    // Hides or shows a pane; a hidden pane gives its length across the divider as a collapsed one.
    // Placing panes here or by setPosition drops a toggle still running, its completion unrun.
    void setPaneHidden(const std::shared_ptr<View>& pane, int dividerIndex, bool hidden);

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
    std::vector<double> paneLengths() const;
    // The lengths with pane `index` set to `length`, the difference settled as togglePane says.
    std::vector<double> lengthsWith(std::size_t index, int dividerIndex, double length) const;
    void stopToggling();

    std::weak_ptr<SplitViewDelegate> delegate_;
    std::vector<double> holdingPriorities_;
    int dragging_ = -1;
    std::optional<TimedProgress> toggling_;
};

}  // namespace platform

#include <gtest/gtest.h>

#include <functional>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowPresenter.h"

using namespace platform;

namespace {

class FlippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

TEST(Geometry, RectOperations) {
    const Rect a{0, 0, 10, 10}, b{5, 5, 10, 10};
    EXPECT_EQ(a.intersection(b), (Rect{5, 5, 5, 5}));
    EXPECT_EQ(a.unionWith(b), (Rect{0, 0, 15, 15}));
    EXPECT_TRUE(a.intersection({20, 20, 1, 1}).isEmpty());
    EXPECT_TRUE(a.contains(Point{0, 0}));
    EXPECT_FALSE(a.contains(Point{10, 5}));
    EXPECT_EQ(insetRect(a, {1, 2, 3, 4}), (Rect{2, 3, 4, 6}));
}

// A child at the top of its parent has y = H - h when the parent is unflipped, 0 when it is flipped.
TEST(Geometry, ConversionFollowsEachViewsFlip) {
    auto window = Window::make({0, 0, 200, 100});
    auto plain = View::make({0, 0, 200, 100});
    auto flipped = std::make_shared<FlippedView>(Rect{10, 20, 100, 50});
    auto inner = View::make({0, 0, 30, 10});  // unflipped child at the flipped parent's top
    window->setContentView(plain);
    plain->addSubview(flipped);
    flipped->addSubview(inner);

    // Local (0,0) of `flipped` is its top-left corner: window y = 20 + 50.
    EXPECT_EQ(flipped->convertPointTo({0, 0}, nullptr), (Point{10, 70}));
    // `inner`'s bottom-left is 10 points below the flipped parent's top.
    EXPECT_EQ(inner->convertPointTo({0, 0}, nullptr), (Point{10, 60}));
    EXPECT_EQ(inner->convertPointTo({0, 10}, nullptr), (Point{10, 70}));
    // Round trips and view-to-view conversion.
    const Point p{3, 4};
    EXPECT_EQ(inner->convertPointFrom(inner->convertPointTo(p, plain.get()), plain.get()), p);
    EXPECT_EQ(inner->convertRectTo(inner->bounds(), flipped.get()), (Rect{0, 0, 30, 10}));

    // Scrolled bounds shift what the point means.
    flipped->setBoundsOrigin({0, 5});
    EXPECT_EQ(flipped->convertPointTo({0, 5}, nullptr), (Point{10, 70}));
}

TEST(Geometry, HitTestFindsTheDeepestVisibleView) {
    auto root = View::make({0, 0, 100, 100});
    auto button = Button::make({10, 10, 40, 20});
    auto cover = View::make({60, 60, 30, 30});
    root->addSubview(button);
    root->addSubview(cover);
    struct Case {
        Point at;
        View* expected;
    } cases[] = {{{20, 15}, button.get()}, {{70, 70}, cover.get()}, {{5, 5}, root.get()}};
    for (const auto& c : cases) EXPECT_EQ(root->hitTest(c.at).get(), c.expected);
    EXPECT_EQ(root->hitTest({200, 5}), nullptr);
    cover->setHidden(true);
    EXPECT_EQ(root->hitTest({70, 70}).get(), root.get());
}

TEST(Geometry, AutoresizingSharesTheChange) {
    auto parent = View::make({0, 0, 100, 100});
    auto fill = View::make({10, 10, 80, 80});
    fill->autoresizingMask = viewWidthSizable | viewHeightSizable;
    auto pinned = View::make({80, 0, 20, 20});
    pinned->autoresizingMask = viewMinXMargin;
    parent->addSubview(fill);
    parent->addSubview(pinned);
    parent->setFrameSize({150, 120});
    EXPECT_EQ(fill->frame(), (Rect{10, 10, 130, 100}));
    EXPECT_EQ(pinned->frame(), (Rect{130, 0, 20, 20}));
}

// A layout walk from the top lays out every view that needs it however deep, resized, marked or
// added so, and lays each out once; one that a layout marks is laid out by the next walk.
TEST(Geometry, TheLayoutWalkFindsEveryViewThatNeedsLayout) {
    struct Counting : View {
        using View::View;
        void layout() override {
            ++laidOut;
            if (onLayout) onLayout();
        }
        int laidOut = 0;
        std::function<void()> onLayout;
    };
    auto top = View::make({0, 0, 300, 300});
    auto middle = View::make({0, 0, 200, 200});
    auto deep = std::make_shared<Counting>(Rect{0, 0, 100, 100});
    auto other = std::make_shared<Counting>(Rect{0, 0, 50, 50});
    top->addSubview(middle);
    middle->addSubview(deep);
    top->addSubview(other);
    top->layoutSubtreeIfNeeded();
    deep->laidOut = other->laidOut = 0;
    deep->setFrameSize({90, 90});
    top->layoutSubtreeIfNeeded();
    top->layoutSubtreeIfNeeded();
    EXPECT_EQ(deep->laidOut, 1) << "resized";
    EXPECT_EQ(other->laidOut, 0);
    deep->setNeedsLayout();
    top->layoutSubtreeIfNeeded();
    EXPECT_EQ(deep->laidOut, 2) << "marked";
    auto added = std::make_shared<Counting>(Rect{0, 0, 10, 10});
    added->setNeedsLayout();
    deep->addSubview(added);
    top->layoutSubtreeIfNeeded();
    EXPECT_EQ(added->laidOut, 1) << "added needing layout";
    // A layout that marks a view the walk has passed leaves it to the next walk.
    deep->onLayout = [&] { other->setNeedsLayout(); };
    deep->setNeedsLayout();
    top->layoutSubtreeIfNeeded();
    top->layoutSubtreeIfNeeded();
    EXPECT_EQ(other->laidOut, 1) << "marked by another's layout";
}

// With several flexible parts on one axis the change goes to each in proportion to its length, so a
// page that fills its superview with flexible margins of 0 stays in place, a centred view stays
// centred, and growing then shrinking back brings back every frame, through a superview shrunk to
// nothing (a collapsed pane) too.
TEST(Geometry, AutoresizingSharesTheChangeInProportion) {
    struct Case {
        Rect frame;
        unsigned mask;
        Rect grown;  // in a superview grown from 100x100 to 200x150
    } cases[] = {
        {{0, 0, 100, 100}, viewMinXMargin | viewWidthSizable | viewMinYMargin | viewHeightSizable, {0, 0, 200, 150}},
        {{40, 40, 20, 20}, viewMinXMargin | viewMaxXMargin | viewMinYMargin | viewMaxYMargin, {90, 65, 20, 20}},
        {{0, 80, 100, 20}, viewWidthSizable | viewMinYMargin, {0, 130, 200, 20}},
        {{20, 0, 60, 100}, viewMinXMargin | viewWidthSizable, {45, 0, 135, 100}},
        {{0, 0, 0, 100}, viewWidthSizable | viewMaxXMargin, {0, 0, 0, 100}},
    };
    for (const auto& c : cases) {
        auto parent = View::make({0, 0, 100, 100});
        auto child = View::make(c.frame);
        child->autoresizingMask = c.mask;
        parent->addSubview(child);
        parent->setFrameSize({200, 150});
        EXPECT_EQ(child->frame(), c.grown) << c.mask;
        parent->setFrameSize({100, 100});
        EXPECT_EQ(child->frame(), c.frame) << c.mask;
        parent->setFrameSize({100, 0});
        parent->setFrameSize({0, 0});
        parent->setFrameSize({200, 150});
        EXPECT_EQ(child->frame(), c.grown) << "grown from nothing, " << c.mask;
        parent->setFrameSize({100, 100});
        EXPECT_EQ(child->frame(), c.frame) << "back from nothing, " << c.mask;
    }
}

// Zoom takes the screen's work area (less what the backend puts around the content: its menu bar)
// with the content view laid out at that size, and a second Zoom gives back the frame it had.
TEST(Geometry, ZoomFillsTheWorkAreaAndComesBack) {
    struct MenuBarAbove : WindowPresenter {
        void windowDidOrderFront(const std::shared_ptr<Window>&) override {}
        void windowDidOrderOut(Window&) override {}
        void windowDidChange(Window&) override {}
        Rect largestContentFrame(const Window&, const Rect& area) override {
            return {area.minX(), area.minY(), area.width(), area.height() - 30};
        }
    };
    const Rect workArea{0, 40, 1440, 836};
    Screen::setVisibleFrame(workArea);
    const Rect start{100, 100, 800, 600};
    for (const bool withBar : {false, true}) {
        Window::setPresenter(withBar ? std::make_shared<MenuBarAbove>() : nullptr);
        auto window = Window::make(start);
        window->zoom();
        const Rect zoomed = withBar ? Rect{0, 40, 1440, 806} : workArea;
        EXPECT_EQ(window->frame(), zoomed) << withBar;
        EXPECT_EQ(window->contentView()->frame().size, zoomed.size) << withBar;
        window->zoom();
        EXPECT_EQ(window->frame(), start) << withBar;
        // Zoomed, then resized by hand: Zoom zooms again, and Zoom once more gives the resized frame.
        window->zoom();
        const Rect resized{200, 150, 988, 588};
        window->setFrame(resized);
        window->zoom();
        EXPECT_EQ(window->frame(), zoomed) << withBar;
        window->zoom();
        EXPECT_EQ(window->frame(), resized) << withBar;
    }
    Window::setPresenter(nullptr);
    Screen::setVisibleFrame(std::nullopt);
}

// No resize takes the content below its minimum, and a minimum larger than the window grows it.
TEST(Geometry, AWindowNeverGoesBelowItsContentMinimum) {
    auto window = Window::make({100, 100, 800, 600});
    window->setContentMinSize({700, 500});
    window->setFrame({100, 100, 650, 519});
    EXPECT_EQ(window->frame(), Rect(100, 100, 700, 519));
    window->setContentSize({300, 200});
    EXPECT_EQ(window->frame().size, Size(700, 500));
    EXPECT_EQ(window->contentView()->frame().size, Size(700, 500));
    window->setContentMinSize({900, 640});
    EXPECT_EQ(window->frame().size, Size(900, 640));
}

}  // namespace

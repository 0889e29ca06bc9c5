/*
 * Checks the ring views, the drop target, row, split and scroller overrides, and the notice of an
 * empty list. Rings are judged by the layers and paths they leave behind, rows and the scroller by
 * recorded drawing, and drops and clicks by the URLs that reach a delegate. ModalHost is shared,
 * so the panel test resets it and sets each answer before the click that opens the panel.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/DrawCyclesView.h"
#include "App/UI/Widgets/EmptyListNotice.h"
#include "App/UI/Widgets/RowViews.h"
#include "App/UI/Widgets/Scrolling.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"

namespace sweepora {
namespace {

using platform::BezierPath;
using platform::Color;
using platform::Rect;
using platform::ShapeLayer;
using Kind = platform::RecordingGraphicsContext::Kind;

// Builds the path a ring is expected to have. The centre is fixed at {60, 60}, so it fits only
// views of 120 by 120 points, and the angles go in exactly as given.
BezierPath clockwiseArc(double radius, double start, double end) {
    BezierPath path;
    path.appendArc({60, 60}, radius, start, end, true);
    return path;
}

TEST(RingTest, RingsHaveTheirRadiusSweepAndAttachment) {
    const Rect rect{{0, 0}, {120, 120}};
    DrawCyclesView view(rect);
    view.draw(rect, Color::redColor(), 10, true);
    auto ring = std::dynamic_pointer_cast<ShapeLayer>(view.layer());
    ASSERT_TRUE(ring);
    // The radius does not follow the line width: it is 40 for width 10 here and for width 8 below,
    // 20 less than half of the 120 points.
    EXPECT_EQ(ring->path(), clockwiseArc(40, 0, std::numbers::pi));
    EXPECT_EQ(ring->fillColor(), Color::redColor());
    EXPECT_EQ(ring->lineCap(), platform::LineCap::round);

    // The first draw() made the ring the view's own layer. Each drawPercent() adds one sublayer to
    // it and removes none, so three calls leave three arcs.
    for (int i = 0; i < 3; ++i) view.drawPercent(rect, Color::blueColor(), 8, false, std::nullopt, 0.3f, 90, 0);
    ASSERT_EQ(view.layer(), ring);
    ASSERT_EQ(ring->sublayers().size(), 3u);
    const auto arc = std::dynamic_pointer_cast<ShapeLayer>(ring->sublayers().back());
    // The path covers the whole arc from 90 to 0, not three tenths of it.
    EXPECT_EQ(arc->path(), clockwiseArc(40, 90, 0));
    EXPECT_EQ(arc->fillColor(), Color::clear());
    // Clockwise from 90 down to 0 is a quarter turn.
    EXPECT_DOUBLE_EQ(platform::arcSweep(90, 0, true), 90);

    CyclesView bare(rect);
    bare.draw(rect, Color::white(), 4);
    // CyclesView does not create its own layer: until setWantsLayer(true) is called, draw() leaves
    // nothing behind. Its ring uses the full half width, 60, as radius.
    EXPECT_FALSE(bare.layer());
    bare.setWantsLayer(true);
    bare.draw(rect, Color::white(), 4);
    EXPECT_EQ(std::dynamic_pointer_cast<ShapeLayer>(bare.layer()->sublayers().front())->path(),
              clockwiseArc(60, 0, 2 * std::numbers::pi));
}

TEST(RingTest, LabelledRingAddsAFieldEachCall) {
    const Rect rect{{0, 0}, {120, 120}};
    auto view = std::make_shared<DrawCyclesView>(rect);
    view->drawLabel(rect, Color::white(), 6, false, platform::AttributedString("42%"));
    const auto first = view->layer();
    view->drawLabel(rect, Color::white(), 6, false, platform::AttributedString("43%"));
    // A second call neither reuses nor removes the first label, so both fields stay in the view,
    // while the ring layer is replaced by a new one.
    ASSERT_EQ(view->subviews().size(), 2u);
    // The field is centred across the ring: 20 + 80 + 20 = 120.
    EXPECT_EQ(view->subviews()[0]->frame(), (Rect{{20, 42}, {80, 30}}));
    EXPECT_NE(view->layer(), first);
}

TEST(RingTest, GradientRingIsMaskedByAnOvalInsideTheBounds) {
    const Rect rect{{0, 0}, {100, 100}};
    // A tiny and a huge radius must give the same mask, because the oval comes from the rectangle
    // and the line width. Inset by half of 8 it is 100 - 8 = 92 wide, so the outer edge of the
    // stroke just touches the bounds.
    for (double radius : {10.0, 1000.0}) {
        DrawCyclesView view(rect);
        view.drawGradientCycle(rect, {Color::redColor(), Color::blueColor()}, 8, radius);
        const auto gradient = std::dynamic_pointer_cast<platform::GradientLayer>(view.layer());
        ASSERT_TRUE(gradient);
        EXPECT_EQ(gradient->startPoint(), (platform::Point{0, 1}));
        EXPECT_EQ(gradient->endPoint(), (platform::Point{0, 0}));
        // Without locations a gradient layer spreads its colours evenly.
        EXPECT_FALSE(gradient->locations());
        const auto mask = std::dynamic_pointer_cast<ShapeLayer>(gradient->mask());
        ASSERT_TRUE(mask);
        EXPECT_EQ(mask->path(), BezierPath::oval({{4, 4}, {92, 92}}));
        // A mask shows its layer only where it is opaque; with a clear fill that is the stroke
        // alone, which turns the gradient into a ring.
        EXPECT_EQ(mask->fillColor(), Color::clear());
        EXPECT_EQ(mask->lineWidth(), 8);
    }
}

// Keeps one entry per call with its URLs grouped, so a test can tell one call with several files
// from several calls.
struct Receiver : DestinationViewDelegate {
    std::vector<std::vector<platform::URL>> calls;
    void processURL(const std::vector<platform::URL>& urls) override { calls.push_back(urls); }
};

TEST(DropTargetTest, TakesTheFirstDroppedFileAndRefusesOtherDrags) {
    DestinationView view({{0, 0}, {200, 100}});
    auto receiver = std::make_shared<Receiver>();
    view.delegate = receiver;
    view.setup();
    EXPECT_EQ(view.registeredDraggedTypes(), view.acceptableTypes());

    platform::DraggingInfo files;
    files.draggingPasteboard->setFileNames({"/data/a.txt", "/data/b.txt", "/data/c.txt"});
    EXPECT_EQ(view.draggingEntered(files), platform::dragOperationCopy);
    EXPECT_TRUE(view.isReceivingDrag());
    EXPECT_TRUE(view.performDragOperation(files));
    EXPECT_FALSE(view.isReceivingDrag());
    ASSERT_EQ(receiver->calls.size(), 1u);
    // Three files were dropped, yet the delegate gets a single call with the first alone.
    EXPECT_EQ(receiver->calls[0], (std::vector{platform::URL::fileURLWithPath("/data/a.txt")}));

    platform::DraggingInfo text;
    text.draggingPasteboard->setString("hello", platform::PasteboardType::string);
    view.draggingEntered(text);
    // The highlight comes on for any drag that enters, even one whose drop is then refused, so
    // performDragOperation() has to clear it on both outcomes.
    EXPECT_TRUE(view.isReceivingDrag());
    EXPECT_FALSE(view.performDragOperation(text));
    EXPECT_FALSE(view.isReceivingDrag()) << "a refused drop must not leave the highlight on";
    EXPECT_EQ(receiver->calls.size(), 1u);
}

// The highlight lies all inside the view, where a repaint of the view reaches.
TEST(DropTargetTest, HighlightIsStrokedAlongTheInsideOfTheBoundsWhileADragHovers) {
    DestinationView view({{0, 0}, {200, 100}});
    platform::RecordingGraphicsContext context;
    platform::GraphicsContext::Scope scope(&context);
    view.draw(view.bounds());
    EXPECT_TRUE(context.records().empty());
    view.draggingEntered({});
    view.draw(view.bounds());
    const auto strokes = context.records(Kind::strokeRect);
    ASSERT_EQ(strokes.size(), 1u);
    // A stroke is centred on its rectangle, so growing that by half the line width gives the outer
    // edge. With 2.5 points the stroked rectangle is {1.25, 1.25} with size 197.5 by 97.5, and its
    // outer edge is exactly the bounds.
    EXPECT_EQ(strokes[0].rect.insetBy(-strokes[0].lineWidth / 2, -strokes[0].lineWidth / 2), view.bounds());
    EXPECT_EQ(strokes[0].lineWidth, 2.5);
    // The view accepts null for the drag that leaves.
    view.draggingExited(nullptr);
    EXPECT_FALSE(view.isReceivingDrag());
}

TEST(DropTargetTest, ClickOpensAFolderPanelUnlessTurnedOff) {
    auto& host = platform::ModalHost::shared();
    host.reset();
    auto view = std::make_shared<DestinationView>(Rect{{0, 0}, {200, 100}});
    auto receiver = std::make_shared<Receiver>();
    view->delegate = receiver;
    const auto folder = platform::URL::fileURLWithPath("/tmp");
    host.chooseURLs({folder});
    view->mouseDown({});
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0], std::vector{folder});
    // The next panel is cancelled: it still counts as a question, but the delegate is not called.
    host.cancel();
    view->mouseDown({});
    EXPECT_EQ(receiver->calls.size(), 1u);
    view->canOpenPanel = false;
    view->mouseDown({});
    // Two questions for three clicks: one answered, one cancelled, and none once canOpenPanel is
    // off.
    EXPECT_EQ(host.questions().size(), 2u);
}

TEST(RowTest, HighlineRowIsAFlatSelectionBlockOrTransparent) {
    CustomHighlineRowView row({{0, 0}, {300, 24}});
    row.setTableSelectColor(Color::rgba(0.1, 0.5, 0.6, 1));
    for (bool selected : {true, false}) {
        row.setSelected(selected);
        platform::RecordingGraphicsContext context(true);
        platform::GraphicsContext::Scope scope(&context);
        row.draw(row.bounds());
        const auto fill = context.records(Kind::fillRect).back();
        EXPECT_EQ(fill.color, selected ? Color::rgba(0.1, 0.5, 0.6, 1) : Color::clear());
        // Copy replaces the pixels beneath. Blended over them, a clear fill would change nothing,
        // and an old selection colour could remain.
        EXPECT_EQ(fill.operation, platform::CompositingOperation::copy);
    }
    CustomOutlineRowView outlineRow({{0, 0}, {300, 24}});
    outlineRow.setEmphasized(true);
    // The outline row ignores the request to be emphasized, and below it stays clear even when
    // selected.
    EXPECT_FALSE(outlineRow.isEmphasized());
    outlineRow.setSelected(true);
    platform::RecordingGraphicsContext context(true);
    platform::GraphicsContext::Scope scope(&context);
    outlineRow.draw(outlineRow.bounds());
    EXPECT_EQ(context.records(Kind::fillRect).back().color, Color::clear());
}

TEST(RowTest, SmallOverrides) {
    EXPECT_EQ(OutlineBgView().tag(), 1010101);
    MainViewSplitView split;
    // The divider has no thickness until showThickness gives it one.
    EXPECT_EQ(split.dividerThickness(), 0);
    split.showThickness = 1;
    EXPECT_EQ(split.dividerThickness(), 1);
    EXPECT_EQ(SplitView().dividerThickness(), 0);
    auto field = platform::TextField::make();
    EXPECT_TRUE(OutlineView().validateProposedFirstResponder(field, {}));

    VerticalScroller scroller({{0, 0}, {15, 200}});
    scroller.knobProportion = 0.5;
    platform::RecordingGraphicsContext context;
    platform::GraphicsContext::Scope scope(&context);
    scroller.draw(scroller.bounds());
    EXPECT_TRUE(context.records(Kind::fillRect).empty()) << "no slot";
    // The single filled path is the knob.
    EXPECT_EQ(context.records(Kind::fillPath).size(), 1u);
}

// The reason an empty list gives stays whole: a long one (a Japanese translation) takes two lines,
// and the notice keeps to the list's middle as a taller window stretches the list.
TEST(EmptyListNoticeTest, ALongReasonTakesTwoLinesAndStaysInTheListsMiddle) {
    const std::string japanese =
        "\u307E\u3060\u8868\u793A\u3057\u305F\u30D5\u30A1\u30A4\u30EB\u306F\u3042"
        "\u308A\u307E\u305B\u3093\u3002";
    const double wide = platform::TextMeasurer::size(platform::AttributedString(japanese, {})).width;
    auto page = platform::View::make({{0, 0}, {300, 500}});
    // The notice keeps 10 points each side: the reason is wider than the notice by a third.
    auto list = platform::ScrollView::make({{0, 0}, {wide * 0.75 + 20, 440}});
    // Only the height follows the page, so when the page grows from 500 to 800 the list grows from
    // 440 to 740.
    list->autoresizingMask = platform::viewHeightSizable;
    page->addSubview(list);
    // Searches the list afresh at each use, so no check depends on whether show() keeps its field
    // or makes another. The result is null if there is none.
    const auto notice = [&] {
        for (const auto& view : list->subviews())
            if (const auto field = std::dynamic_pointer_cast<platform::TextField>(view)) return field;
        return std::shared_ptr<platform::TextField>();
    };

    EmptyListNotice::show(*list, "None.");
    ASSERT_TRUE(notice());
    EXPECT_EQ(notice()->lines().size(), 1u);
    EmptyListNotice::show(*list, japanese);
    const auto lines = notice()->lines();
    ASSERT_EQ(lines.size(), 2u);
    // Japanese text has no spaces to drop at a break, so the two lines joined must equal the whole
    // reason.
    EXPECT_EQ(lines[0].string() + lines[1].string(), japanese) << "nothing cut";
    EXPECT_NEAR(notice()->frame().midY(), list->bounds().midY(), 1);

    page->setFrameSize({300, 800});
    EXPECT_EQ(list->frame().height(), 740);
    EXPECT_NEAR(notice()->frame().midY(), list->bounds().midY(), 1);

    EmptyListNotice::show(*list, "");
    // An empty reason hides the notice but leaves it in the list, which is why it can still be
    // found here.
    EXPECT_TRUE(notice()->isHidden());
}

}  // namespace
}  // namespace sweepora

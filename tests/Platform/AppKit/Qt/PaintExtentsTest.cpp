/*
 * Checks the areas PaintExtents works out for paths, views and layers against a slower answer to
 * the same question. Path bounds are held to those Qt gives for the mapped path, and a measure
 * that starts from an earlier one is held to a fresh measure of the window. The tests that change
 * a window share one order of steps: measure it, drain RenderInvalidation, make the change, take
 * the marks it left, then measure again from the old extents and those marks. Marks are global and
 * taking them empties them, so a take left out or done twice would blame the wrong change.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Platform/AppKit/Animation.h"
#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewSlide.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/ManualClock.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Before any QApplication exists: never look for a display.
const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// One row of the path table; the name goes into the failure trace, since every row runs through
// the same checks.
struct PathCase {
    std::string name;
    BezierPath path;
};

// Runs the steps on an empty path and returns it, so that a table row can hold a whole path as one
// expression.
BezierPath build(const std::function<void(BezierPath&)>& steps) {
    BezierPath path;
    steps(path);
    return path;
}

// Qt keeps some points of a path and drops others (a move followed by a move, a line to the point
// it stands on, the origin a path starts from when it begins with a line): the bounds must be over
// exactly the ones it keeps, to the last bit, under any placement.
TEST(PaintExtents, BoundsOfAPathAreQtsOwnToTheLastBit) {
    // Static, so the lambdas in the table can use it without capturing it.
    static const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<PathCase> paths = {
        {"empty", {}},
        {"one move", build([](auto& p) { p.moveTo({7.3, -2.1}); })},
        {"starts with a line", build([](auto& p) { p.lineTo({5.5, 9.25}); })},
        {"line to the origin first", build([](auto& p) { p.lineTo({0, 0}); p.moveTo({3, 3}); })},
        {"a move replaces a move", build([](auto& p) { p.moveTo({-50, -50}); p.moveTo({1, 2}); p.lineTo({3.7, 4.1}); })},
        {"a line to the same point keeps the move replaceable",
         build([](auto& p) { p.moveTo({-40, 90}); p.lineTo({-40, 90}); p.moveTo({1, 1}); p.lineTo({2, 2}); })},
        {"trailing move", build([](auto& p) { p.moveTo({0.5, 0.5}); p.lineTo({2, 3}); p.moveTo({80.3, -7}); })},
        {"close then line", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({9, 1}); p.lineTo({9, 9}); p.closePath(); p.lineTo({1, 1}); p.moveTo({60, 60}); })},
        {"close then move", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({4, 2}); p.moveTo({-9, -9}); p.closePath(); p.moveTo({3, 3}); })},
        {"a lone move closed", build([](auto& p) { p.moveTo({-30, 12}); p.closePath(); p.lineTo({-30, 12}); p.moveTo({2, 2}); })},
        {"only a close", build([](auto& p) { p.closePath(); })},
        {"points that are not numbers", build([](auto& p) { p.moveTo({nan, 3}); p.lineTo({2, 2}); p.lineTo({4, nan}); p.lineTo({6.2, 1.1}); })},
        {"nearly the same point", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({3, 3}); p.lineTo({3 + 1e-13, 3}); })},
        {"nearly closed", build([](auto& p) { p.moveTo({1, 1}); p.lineTo({3, 3}); p.lineTo({1 + 1e-13, 1}); p.closePath(); })},
        {"curves", build([](auto& p) { p.moveTo({0, 0}); p.curveTo({10, 0}, {3, 20}, {7, -20}); })},
        {"oval", BezierPath::oval({2.5, 3.5, 40, 30})},
        {"wave", build([](auto& p) {
             // The start at 21.37 and the first sample, (0, 20), share the left edge, and the last
             // line comes back to the start. Steps of 2.5 are exact in binary, so the loop does
             // reach x = 100.
             p.moveTo({0, 21.37});
             for (double x = 0; x <= 100; x += 2.5) p.lineTo({x, 20 + 4 * std::sin(x / 7.3)});
             p.lineTo({100, 0});
             p.lineTo({0, 0});
             p.lineTo({0, 21.37});
         })},
    };
    // Turning and perspective are the hard placements: the box of the mapped points is not the
    // mapped box of the points, so bounds taken before mapping would come out wrong. In the last
    // one a point is divided by 1 + 0.001x + 0.002y, so (100, 0) lands at x = 105 / 1.1.
    const std::vector<std::pair<std::string, QTransform>> placements = {
        {"none", QTransform()},
        {"moved", QTransform::fromTranslate(170.3, 41.7)},
        {"flipped", QTransform(1, 0, 0, -1, 12.5, 600)},
        {"scaled", QTransform(2, 0, 0, -2, 3.3, 400.1)},
        {"turned", QTransform().translate(50, 50).rotate(33).scale(1.5, 1.5)},
        {"in perspective", QTransform(1, 0, 0.001, 0, 1, 0.002, 5, 5, 1)},
    };
    for (const auto& [name, path] : paths)
        for (const auto& [placed, toDevice] : placements) {
            // boundingRect follows the curve itself, where controlPointRect would take in control
            // points that the curve never reaches.
            const QRectF qt = toDevice.map(toQPath(path)).boundingRect();
            const QRectF ours = PaintExtents::pathBounds(path, toDevice);
            SCOPED_TRACE(name + ", " + placed);
            // The four numbers are compared one by one because QRectF's own == allows a small
            // difference, and the promise here is equality to the last bit.
            EXPECT_EQ(ours.x(), qt.x());
            EXPECT_EQ(ours.y(), qt.y());
            EXPECT_EQ(ours.width(), qt.width());
            EXPECT_EQ(ours.height(), qt.height());
        }
}

// Views and layers of every kind a measure treats apart: a shadow, a layer clipping a wave and a
// masked gradient, a clip view's document, a row of views that slides, a view with no layer, and a
// fill nothing clips.
struct Scene {
    std::shared_ptr<Window> window = Window::make({0, 0, 300, 200});
    std::shared_ptr<View> card = View::make({20, 120, 60, 50});
    std::shared_ptr<View> gauge = View::make({100, 100, 80, 80});
    std::shared_ptr<ShapeLayer> wave = ShapeLayer::make();
    std::shared_ptr<Layer> gradient = Layer::make();
    std::shared_ptr<ShapeLayer> gradientMask = ShapeLayer::make();
    // A window 60 high onto a document 200 high: the line at 150 to 160 is out of sight until a
    // later change scrolls to 120, which shows 120 to 180.
    std::shared_ptr<ClipView> clip = ClipView::make({200, 20, 80, 60});
    std::shared_ptr<View> document = View::make({0, 0, 80, 200});
    std::shared_ptr<View> line = View::make({10, 150, 50, 10});
    std::shared_ptr<View> row = View::make({10, 10, 180, 70});
    std::shared_ptr<View> tile = View::make({5, 5, 40, 40});
    std::shared_ptr<View> badge = View::make({10, 10, 12, 12});
    std::shared_ptr<View> plain = View::make({60, 5, 50, 30});
    std::shared_ptr<ShapeLayer> spark = ShapeLayer::make();

    Scene() {
        const auto content = window->contentView();
        for (const auto& view : {card, gauge, row, tile, badge}) view->setWantsLayer(true);
        // The clip view is converted by hand because a braced list in a range-for needs all of its
        // elements to have one type.
        for (const auto& view : {card, gauge, std::shared_ptr<View>(clip), row}) content->addSubview(view);
        card->layer()->setBackgroundColor(Color::black());
        // The shadow makes the card paint outside its frame, so its extent cannot be read off the
        // frame alone.
        card->layer()->setShadowOpacity(0.5f);
        card->layer()->setShadowRadius(5);
        spark->setFrame({5, 5, 10, 10});
        spark->setPath(sparkPath(8));
        card->layer()->addSublayer(spark);
        // A radius of 40 on an 80 by 80 layer makes the clip a full circle, which cuts both the
        // wave and the masked gradient added below.
        gauge->layer()->setMasksToBounds(true);
        gauge->layer()->setCornerRadius(40);
        wave->setFrame({0, 0, 80, 80});
        wave->setPath(wavePath(30));
        gauge->layer()->addSublayer(wave);
        gradient->setFrame({0, 0, 80, 80});
        gradientMask->setFrame({0, 0, 80, 80});
        gradientMask->setPath(wavePath(20));
        gradient->setMask(gradientMask);
        gauge->layer()->addSublayer(gradient);
        clip->setDocumentView(document);
        document->addSubview(line);
        row->addSubview(tile);
        row->addSubview(plain);
        tile->addSubview(badge);
    }
    // A zigzag closed along the bottom edge: the points at multiples of 8 stand at level + crest
    // and those between at level - crest. Level 30 with the default crest gives 35 at x = 0 and 25
    // at x = 4. The levels used in this test keep the whole outline inside the 80 by 80 layer.
    static BezierPath wavePath(double level, double crest = 5) {
        BezierPath path;
        path.moveTo({0, level});
        for (double x = 0; x <= 80; x += 4) path.lineTo({x, level + (int(x) % 8 == 0 ? crest : -crest)});
        path.lineTo({80, 0});
        path.lineTo({0, 0});
        path.closePath();
        return path;
    }
    // A triangle whose reach decides whether it stays in the spark's 10 by 10 layer: 8 and 9 do,
    // 30 does not.
    static BezierPath sparkPath(double reach) {
        BezierPath path;
        path.moveTo({1, 1});
        path.lineTo({reach, 2});
        path.lineTo({2, reach});
        path.closePath();
        return path;
    }
    // Every view and layer in the window, and those given.
    std::vector<const void*> objects(std::vector<const void*> more = {}) const {
        // The parameter taken by value doubles as the list being filled. The walkers are
        // std::function objects because a plain lambda cannot call itself by name.
        std::function<void(const Layer&)> addLayer = [&](const Layer& layer) {
            more.push_back(&layer);
            for (const auto& sub : layer.sublayers()) addLayer(*sub);
            // A mask is held apart from the sublayers, so it needs a visit of its own or its
            // extent would go unchecked.
            if (layer.mask()) addLayer(*layer.mask());
        };
        std::function<void(const View&)> addView = [&](const View& view) {
            more.push_back(&view);
            if (view.layer()) addLayer(*view.layer());
            for (const auto& sub : view.subviews()) addView(*sub);
        };
        addView(*window->contentView());
        return more;
    }
};

// Where each object is, and where a part of each layer lands (the part's placement): the two
// measures agree on both.
void expectSame(const PaintExtents& incremental, const PaintExtents& full, const std::vector<const void*>& objects,
                const std::string& change) {
    // Marks made by hand, not taken from RenderInvalidation, so asking these questions uses up
    // nothing that a test still needs.
    RenderInvalidation::Marks parts;
    // Extents of nothing: the change since them is simply where the marked parts land in the
    // measure being asked.
    const PaintExtents none;
    for (const void* object : objects) {
        EXPECT_EQ(incremental.extentOf(object), full.extentOf(object)) << change;
        // The region is the upper left quarter of the 300 by 200 window, so some objects fall
        // inside it and others outside.
        EXPECT_EQ(incremental.isOutside(object, QRegion(0, 0, 150, 100)), full.isOutside(object, QRegion(0, 0, 150, 100)))
            << change;
        parts.objects.push_back({object, {}, std::vector<Rect>{{3, 4, 5, 6}, {20, 1, 4, 2}}});
        EXPECT_EQ(incremental.changedSince(none, parts), full.changedSince(none, parts)) << change;
        // Each object is asked about alone; in a joint region a wrong part could hide under a
        // right one.
        parts.objects.clear();
    }
}

// A fill seen only through the rounded bounds of a layer above it: a change of it where the rounding
// hides it is not repainted; one where it shows is, there.
TEST(PaintExtents, AChangeTheRoundedBoundsAboveHideIsNotRepainted) {
    QtBackend::install();
    auto window = Window::make({0, 0, 200, 200});
    auto gauge = View::make({50, 50, 100, 100});
    gauge->setWantsLayer(true);
    window->contentView()->addSubview(gauge);
    gauge->layer()->setCornerRadius(50);
    gauge->layer()->setMasksToBounds(true);
    auto wave = ShapeLayer::make();
    wave->setFrame({0, 0, 100, 100});
    wave->setFillColor(Color::rgba(0.2, 0.7, 0.4, 0.8));
    const auto path = [](double start, double crest) {
        return build([&](BezierPath& p) {
            p.moveTo({0, start});
            // This point stays put, so moving the start alters only a sliver 0.001 wide at the
            // left edge, no higher than 12. At that height the circle begins about 17.5 in (50 -
            // sqrt(50² - 38²)), and it touches the left edge only at height 50.
            p.lineTo({0.001, 12});
            p.lineTo({50, crest});
            p.lineTo({100, 40});
            p.lineTo({100, 0});
            p.lineTo({0, 0});
            p.closePath();
        });
    };
    wave->setPath(path(10, 60));
    gauge->layer()->addSublayer(wave);
    PaintExtents before = PaintExtents::of(*window);
    // Drops the marks left by building the window, so that the next take holds only the change of
    // the path.
    RenderInvalidation::take();
    // The start slides down the left edge, far below where the circle reaches it.
    wave->setPath(path(3, 60));
    auto marks = RenderInvalidation::take();
    // One changed path must leave one marked object; further marks would widen the region checked
    // below.
    ASSERT_EQ(marks.objects.size(), 1u);
    PaintExtents now = PaintExtents::of(*window, before, marks);
    EXPECT_TRUE(now.changedSince(before, marks).isEmpty());
    before = now;
    wave->setPath(path(3, 70));
    marks = RenderInvalidation::take();
    now = PaintExtents::of(*window, before, marks);
    // The window is 200 high and the gauge stands 50 up, so the old crest is at device row 90, the
    // new one at row 80, and the point checked at row 85 between them.
    const QRegion changed = now.changedSince(before, marks);
    // The crest, 50 across and 60 to 70 up the gauge, on a device whose rows run down.
    EXPECT_TRUE(changed.contains(QPoint(100, 200 - 50 - 65)));
}

// Measuring again only the branches that hold a marked object gives what measuring all of the
// window gives, after each change of a row of them, each measured from the one before.
TEST(PaintExtents, AMeasureOfTheMarkedBranchesEqualsAWholeOne) {
    QtBackend::install();
    const auto clock = std::make_shared<ManualClock>();
    // Animations run on this clock, so time moves only in the rows that advance it and both
    // measures of a row see the same moment.
    Clock::setDefaultClock(clock);
    Scene scene;
    std::vector<std::shared_ptr<View>> kept;  // views taken out stay alive, to be asked about
    // The order matters, as each row works on the scene the rows before it left: the card is shown
    // after it was hidden, the tile is put back from what the row before kept, and the badge must
    // not be used once it is gone.
    const std::vector<std::pair<std::string, std::function<void(Scene&)>>> changes{
        {"nothing", [](Scene&) {}},
        {"the wave moved", [](Scene& s) { s.wave->setPath(Scene::wavePath(36)); }},
        {"the mask's path moved", [](Scene& s) { s.gradientMask->setPath(Scene::wavePath(50, 9)); }},
        {"the spark moved inside its bounds", [](Scene& s) { s.spark->setPath(Scene::sparkPath(9)); }},
        {"the spark grew past its bounds", [](Scene& s) { s.spark->setPath(Scene::sparkPath(30)); }},
        {"the mask replaced", [](Scene& s) {
             // The old mask lives on in scene.gradientMask but no longer belongs to the window, so
             // both measures are still asked about it.
             auto mask = ShapeLayer::make();
             mask->setFrame({0, 0, 80, 80});
             mask->setPath(BezierPath::oval({10, 10, 30, 30}));
             s.gradient->setMask(mask);
         }},
        {"the card moved", [](Scene& s) { s.card->setFrameOrigin({30, 100}); }},
        {"the card hidden", [](Scene& s) { s.card->setHidden(true); }},
        {"the card's shadow grew while hidden", [](Scene& s) { s.card->layer()->setShadowRadius(15); }},
        {"the card shown", [](Scene& s) { s.card->setHidden(false); }},
        {"the tile faded out", [](Scene& s) { s.tile->setAlphaValue(0); }},
        {"the tile faded in", [](Scene& s) { s.tile->setAlphaValue(1); }},
        {"the clip view scrolled", [](Scene& s) { s.clip->scrollToPoint({0, 120}); }},
        {"a view added", [](Scene& s) {
             // The dot stays under the badge, so the later rows that move the tile carry a branch
             // three views deep.
             auto dot = View::make({2, 2, 6, 6});
             dot->setWantsLayer(true);
             dot->layer()->setBackgroundColor(Color::white());
             s.badge->addSubview(dot);
         }},
        {"the tile taken out", [&kept](Scene& s) {
             kept.push_back(s.tile);
             s.tile->removeFromSuperview();
         }},
        {"the tile put back", [&kept](Scene& s) { s.row->addSubview(kept.back()); }},
        // Out of its window a view marks nothing: the badge hides unseen.
        {"the tile taken out and put back with its badge hidden", [](Scene& s) {
             s.tile->removeFromSuperview();
             // No mark can name the badge here, so the measure comes out right only if it looks
             // again at everything under the returned tile.
             s.badge->setHidden(true);
             s.row->addSubview(s.tile);
         }},
        {"the badge shown", [](Scene& s) { s.badge->setHidden(false); }},
        {"the tile moved to the card", [](Scene& s) { s.card->addSubview(s.tile); }},
        {"the badge taken out and gone", [](Scene& s) {
             s.badge->removeFromSuperview();
             // Drops the scene's own reference. The badge's address stays in the list of objects
             // seen, where it serves only as a key to ask by.
             s.badge.reset();
         }},
        {"a layer taken out of the gauge", [](Scene& s) { s.wave->removeFromSuperlayer(); }},
        {"the gauge sliding in and the card's shadow coming", [](Scene& s) {
             // Two animations start in one change, in separate branches of the window. The frames
             // set on the gauge and the card stay as they were; only what the animations show
             // differs.
             Animation slide;
             slide.keyPath = "transform.translation.x";
             slide.fromValue = -40.0;
             slide.toValue = 0.0;
             slide.duration = 1;
             s.gauge->layer()->addAnimation(slide, "slide");
             Animation shadow;
             shadow.keyPath = "shadowOpacity";
             shadow.fromValue = 0.0;
             shadow.toValue = 0.5;
             shadow.duration = 1;
             s.card->layer()->addAnimation(shadow, "shadow");
         }},
        {"time passed in the slide", [clock](Scene&) { clock->advance(300ms); }},
        {"the row's views sliding", [](Scene& s) {
             auto next = View::make({5, 5, 60, 40});
             s.row->addSubview(next);
             // The offset of -180 is the row's own width. The new view has to be in the row before
             // the slide begins.
             ViewSlide::begin(s.row, s.plain, next, {-180, 0});
         }},
        {"time passed in both slides", [clock](Scene&) { clock->advance(100ms); }},
        {"both slides ended", [clock](Scene&) {
             // With the 300 and 100 ms before it, this puts the gauge's slide at 1.4 s, past its
             // duration of 1 s.
             clock->advance(1s);
             AnimationClock::update();
         }},
        {"the window grew", [](Scene& s) { s.window->setFrame({0, 0, 320, 220}); }},
    };
    PaintExtents before = PaintExtents::of(*scene.window);
    RenderInvalidation::take();
    // Grows with every row and forgets nothing, so objects that have left the window are still
    // asked about and both measures must agree on them too. Repeated entries only repeat a check.
    std::vector<const void*> seen = scene.objects();
    std::vector<std::string> held;
    for (const auto& [name, change] : changes) {
        change(scene);
        // Taken once per change and then used for the measure, the question of holding and the
        // region, since a second take would come back without them.
        const auto marks = RenderInvalidation::take();
        PaintExtents incremental = PaintExtents::of(*scene.window, before, marks);
        const std::vector<const void*> now = scene.objects();
        seen.insert(seen.end(), now.begin(), now.end());
        expectSame(incremental, PaintExtents::of(*scene.window), seen, name);
        // Extents said to hold through the change are those a new measure gives.
        if (before.holdsThrough(*scene.window, marks)) {
            held.push_back(name);
            expectSame(before, PaintExtents::of(*scene.window), seen, name + ", held");
        }
        EXPECT_EQ(incremental.changedSince(before, marks), PaintExtents::of(*scene.window).changedSince(before, marks)) << name;
        // The next row starts from this incremental measure, not from a whole one, so an error
        // that slipped through would carry on into later rows.
        before = std::move(incremental);
    }
    // Exactly these rows may hold. The three path changes stay in their layers' bounds: the wave
    // tops out at 41 and the mask at 59 of 80, and the spark reaches 9 of 10. Holding through any
    // other row fails here even if the extents happened to agree.
    EXPECT_EQ(held, (std::vector<std::string>{"nothing", "the wave moved", "the mask's path moved",
                                              "the spark moved inside its bounds"}));
    // Takes the manual clock away again, as it would otherwise remain the default for tests run
    // later in the same process.
    Clock::setDefaultClock(nullptr);
}

}  // namespace

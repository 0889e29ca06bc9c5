/*
 * Exercises layers, keyed animations, bezier paths and the marks that tell a renderer what to
 * redraw. The animation tests share a fixture that swaps in a manual clock, so time moves only
 * when a test advances it. They then call AnimationClock::update() before checking whether an
 * animation has ended. The invalidation test follows another order: set a first state, drain its
 * marks with take(), make the change, and take() again to see only what that change marked.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/View.h"
#include "Platform/Dispatch/ManualClock.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

TEST(Layer, CoreAnimationDefaults) {
    const auto layer = Layer::make();
    EXPECT_EQ(layer->shadowOpacity(), 0.0f);
    EXPECT_EQ(layer->shadowRadius(), 3.0);
    EXPECT_EQ(layer->shadowOffset(), (Size{0, -3}));
    EXPECT_EQ(layer->shadowColor(), Color::black());
    EXPECT_EQ(layer->anchorPoint(), (Point{0.5, 0.5}));
    // The background is an empty optional, not a transparent colour; the stroke colour of a new
    // shape is empty in the same way, while its fill is black.
    EXPECT_FALSE(layer->backgroundColor());

    const auto shape = ShapeLayer::make();
    EXPECT_EQ(shape->fillColor(), Color::black());
    EXPECT_FALSE(shape->strokeColor());
    EXPECT_EQ(shape->lineWidth(), 1.0);

    const auto gradient = GradientLayer::make();
    EXPECT_EQ(gradient->startPoint(), (Point{0.5, 0}));
    EXPECT_EQ(gradient->endPoint(), (Point{0.5, 1}));
}

TEST(Layer, GradientStopsSpreadEvenlyUnlessGiven) {
    const auto gradient = GradientLayer::make();
    gradient->setColors({Color::redColor(), Color::greenColor(), Color::blueColor()});
    const auto even = gradient->stops();
    ASSERT_EQ(even.size(), 3u);
    EXPECT_EQ(even[0].first, 0.0);
    EXPECT_EQ(even[1].first, 0.5);
    EXPECT_EQ(even[2].first, 1.0);
    gradient->setLocations(std::vector<double>{0, 0.2, 0.9});
    EXPECT_EQ(gradient->stops()[1].first, 0.2);
}

TEST(Layer, FrameFollowsAnchorAndViewsSizeTheirLayer) {
    const auto layer = Layer::make();
    layer->setFrame({10, 20, 100, 50});
    // The position is where the anchor point falls in the frame: 10 + 0.5 * 100 = 60 and 20 + 0.5
    // * 50 = 45. The bounds keep the size but start at zero.
    EXPECT_EQ(layer->position(), (Point{60, 45}));
    EXPECT_EQ(layer->bounds(), (Rect{0, 0, 100, 50}));

    auto view = View::make({5, 5, 40, 30});
    const auto gradient = GradientLayer::make();
    gradient->setFrame({100, 100, 7, 7});  // a view puts its layer over its own bounds
    view->setLayer(gradient);
    EXPECT_TRUE(view->wantsLayer());
    EXPECT_EQ(gradient->bounds().size, (Size{40, 30}));
    // A later resize of the view has to reach the layer as well, without setLayer being called
    // again.
    view->setFrameSize({80, 60});
    EXPECT_EQ(gradient->bounds().size, (Size{80, 60}));
}

TEST(Layer, SublayersMoveBetweenParents) {
    const auto a = Layer::make(), b = Layer::make(), child = Layer::make();
    a->addSublayer(child);
    // Adding a child that already has a parent must take it out of the old list first, or two
    // parents would both hold it while superlayer() names just one.
    b->addSublayer(child);
    EXPECT_TRUE(a->sublayers().empty());
    ASSERT_EQ(b->sublayers().size(), 1u);
    EXPECT_EQ(child->superlayer(), b);
    child->removeFromSuperlayer();
    EXPECT_TRUE(b->sublayers().empty());
}

// Installs a fresh manual clock as the process-wide default for each test and clears it
// afterwards, so that no later test runs on a clock that has stopped moving.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setDefaultClock(clock); }
    void TearDown() override { Clock::setDefaultClock(nullptr); }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

TEST_F(AnimationTest, KeyedAnimationRunsOnTheClockAndEnds) {
    const auto layer = ShapeLayer::make();
    Animation animation;
    animation.keyPath = "strokeEnd";
    animation.fromValue = 0;
    animation.toValue = 1;
    animation.duration = 2;
    animation.timingFunction = TimingFunction::linear;
    std::vector<bool> stops;
    animation.didStop = [&](bool finished) { stops.push_back(finished); };
    layer->setStrokeEnd(0.25);
    layer->addAnimation(animation, "progress");

    // With no time passed, the animation's fromValue of 0 already covers the model value of 0.25.
    EXPECT_DOUBLE_EQ(layer->presentationValue("strokeEnd"), 0.0);
    clock->advance(500ms);
    // Linear timing gives 0.5 s / 2 s = 0.25 of the way from 0 to 1.
    EXPECT_DOUBLE_EQ(layer->presentationValue("strokeEnd"), 0.25);
    // An update before the end must leave the animation running and not call didStop.
    AnimationClock::update();
    EXPECT_TRUE(stops.empty());
    EXPECT_TRUE(AnimationClock::hasRunningAnimations());

    // Now 2.5 s have passed against a duration of 2 s, so the update finds the animation finished:
    // didStop receives true and the key is removed.
    clock->advance(2s);
    AnimationClock::update();
    EXPECT_EQ(stops, std::vector<bool>{true});
    EXPECT_EQ(layer->animation("progress"), nullptr);
    EXPECT_DOUBLE_EQ(layer->presentationValue("strokeEnd"), 0.25);  // back to the model value
    EXPECT_FALSE(AnimationClock::hasRunningAnimations());
}

TEST_F(AnimationTest, ReplacingAKeyStopsTheOldAnimationAndForeverRepeats) {
    const auto layer = Layer::make();
    std::vector<bool> stops;
    Animation spin;
    spin.keyPath = "transform.rotation.z";
    spin.fromValue = 0;
    spin.toValue = 6;
    spin.duration = 1;
    spin.repeatCount = Animation::repeatForever;
    spin.timingFunction = TimingFunction::linear;
    spin.didStop = [&](bool finished) { stops.push_back(finished); };
    layer->addAnimation(spin, "spin");
    // With 1 s per cycle, 10.5 s is halfway through the eleventh cycle, so the value is 0.5 * 6 =
    // 3. An endless animation does not report a stop, however many cycles have gone by.
    clock->advance(10500ms);
    AnimationClock::update();
    EXPECT_NEAR(layer->presentationValue("transform.rotation.z"), 3, 1e-9);
    EXPECT_TRUE(stops.empty());

    Animation fade;
    fade.keyPath = "opacity";
    fade.toValue = 0;
    // The key decides what is replaced, not the key path: the fade animates opacity but takes over
    // "spin". The old animation hears didStop(false) within this call, with no clock update
    // needed.
    layer->addAnimation(fade, "spin");
    EXPECT_EQ(stops, std::vector<bool>{false});
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"spin"});
}

TEST_F(AnimationTest, FillForwardsKeepsTheEndValue) {
    const auto layer = Layer::make();
    Animation fade;
    fade.keyPath = "opacity";
    fade.toValue = 0.2;
    fade.duration = 1;
    // Both settings matter here: the first keeps the animation under its key after it ends, and
    // the forwards fill keeps its end value showing at 3 s, well past the duration of 1 s.
    fade.isRemovedOnCompletion = false;
    fade.fillMode = FillMode::forwards;
    layer->addAnimation(fade, "fade");
    clock->advance(3s);
    AnimationClock::update();
    EXPECT_NE(layer->animation("fade"), nullptr);
    EXPECT_NEAR(layer->presentationValue("opacity"), 0.2, 1e-9);
}

TEST(BezierPath, ArcSweepsClockwiseInDegrees) {
    // Clockwise, the sweep is start minus end, brought into one turn: 90 - 0 = 90, while 0 - 90 =
    // -90 becomes 270 and 0 - 252 becomes 108. The last case shows that 3.14159 is read as
    // degrees, not as half a turn.
    struct Case {
        double start, end, sweep;
    } cases[] = {{90, 0, 90}, {0, 90, 270}, {0, 252, 108}, {0, 3.14159, 356.85841}};
    for (const auto& c : cases) EXPECT_NEAR(arcSweep(c.start, c.end, true), c.sweep, 1e-6);
    EXPECT_NEAR(arcSweep(0, 90, false), 90, 1e-9);

    BezierPath quarter;
    quarter.appendArc({60, 60}, 40, 90, 0, true);  // 12 o'clock to 3 o'clock
    // The first element's point is the arc's start. With y pointing up, 90 degrees on a radius of
    // 40 around (60, 60) is (60, 100), and 0 degrees is (100, 60).
    const auto start = quarter.elements().front().points[0];
    EXPECT_NEAR(start.x, 60, 1e-9);
    EXPECT_NEAR(start.y, 100, 1e-9);
    const auto end = *quarter.currentPoint();
    EXPECT_NEAR(end.x, 100, 1e-9);
    EXPECT_NEAR(end.y, 60, 1e-9);
    // The curve bulges towards the upper right, not through the centre.
    const Rect bounds = quarter.controlPointBounds();
    // An arc sent the long way round would have points left of or below the centre. The small
    // tolerance absorbs floating-point rounding.
    EXPECT_GE(bounds.minX(), 60 - 1e-9);
    EXPECT_GE(bounds.minY(), 60 - 1e-9);
}

TEST(BezierPath, TheCurrentPointFollowsTheLastElementAndAClosedSubpathReturnsToItsStart) {
    BezierPath path;
    EXPECT_FALSE(path.currentPoint());
    path.lineTo({1, 2});  // no current point yet: a move
    EXPECT_EQ(path.elements().back().type, BezierPath::ElementType::moveTo);
    path.lineTo({3, 4});
    EXPECT_EQ(*path.currentPoint(), (Point{3, 4}));
    path.curveTo({9, 9}, {5, 5}, {7, 7});
    EXPECT_EQ(*path.currentPoint(), (Point{9, 9}));
    path.closePath();
    EXPECT_EQ(*path.currentPoint(), (Point{1, 2}));
    path.moveTo({20, 20});
    path.lineTo({30, 20});
    path.closePath();
    // Closing a subpath that is already closed leaves the current point at that subpath's own
    // start, (20, 20), not at the start of the first one.
    path.closePath();
    EXPECT_EQ(*path.currentPoint(), (Point{20, 20}));
}

// Joins the points with straight lines. The list must not be empty, since front() is read
// unconditionally; with closed false the last side is left unsaid, though a fill still has it.
BezierPath polygon(const std::vector<Point>& points, bool closed = true) {
    BezierPath path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    if (closed) path.closePath();
    return path;
}

// A fill whose points only moved is marked only where its segments moved, the closing segment (said
// or not) included; anything else marks all of it, and setting what a layer already has marks nothing.
TEST(Layer, AMovedFillMarksOnlyWhereItsSegmentsMoved) {
    RenderInvalidation::setHandler([] {});
    const BezierPath wave = polygon({{0, 0}, {0, 20}, {10, 24}, {20, 16}, {30, 20}, {30, 0}});
    BezierPath curve;
    curve.moveTo({0, 0});
    curve.curveTo({30, 0}, {10, 10}, {20, 10});
    curve.closePath();
    BezierPath curveRaised;
    curveRaised.moveTo({0, 0});
    curveRaised.curveTo({30, 0}, {10, 14}, {20, 10});
    curveRaised.closePath();
    struct Case {
        std::string name;
        BezierPath before, after;
        bool stroked;
        std::optional<std::optional<std::vector<Rect>>> marked;  // none: no mark; a mark of parts, or of all of it
    };
    using Parts = std::vector<Rect>;
    const BezierPath longWave = polygon({{0, 0}, {0, 20}, {10, 24}, {20, 20}, {30, 20}, {40, 20}, {50, 24}, {60, 20}, {60, 0}});
    // Raising the crest at x = 10 from 24 to 30 moves the two segments that meet there, which
    // together span x 0 to 20 and y 16 to 30, hence {0, 16, 20, 14}. A side that merely grows is
    // marked only over the added stretch, and a curve counts by its control points. An empty
    // std::optional<Parts>() is a mark of the whole layer, whereas std::nullopt means no mark at
    // all.
    const std::vector<Case> cases{
        {"one crest raised", wave, polygon({{0, 0}, {0, 20}, {10, 30}, {20, 16}, {30, 20}, {30, 0}}), false, Parts{{0, 16, 20, 14}}},
        {"a top slid up its sides", polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), polygon({{0, 0}, {10, 0}, {10, 12}, {0, 12}}),
         false, Parts{{0, 10, 10, 2}}},
        {"a doubled corner pulled apart along its side", polygon({{0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}),
         polygon({{0, 0}, {10, 0}, {10, 10}, {10, 14}, {0, 10}}), false, Parts{{0, 10, 10, 4}}},
        {"an unclosed start moved", polygon({{0, 0}, {10, 0}, {5, 10}}, false), polygon({{0, 2}, {10, 0}, {5, 10}}, false), false,
         Parts{{0, 0, 10, 10}}},
        {"a control point raised", curve, curveRaised, false, Parts{{0, 0, 30, 14}}},
        {"two crests far apart raised", longWave,
         polygon({{0, 0}, {0, 20}, {10, 26}, {20, 20}, {30, 20}, {40, 20}, {50, 26}, {60, 20}, {60, 0}}), false,
         Parts{{0, 20, 20, 6}, {40, 20, 20, 6}}},
        {"a point added", wave, polygon({{0, 0}, {0, 20}, {10, 24}, {15, 20}, {20, 16}, {30, 20}, {30, 0}}), false,
         std::optional<Parts>()},
        {"a stroked crest raised", wave, polygon({{0, 0}, {0, 20}, {10, 30}, {20, 16}, {30, 20}, {30, 0}}), true,
         std::optional<Parts>()},
        {"the same path", wave, wave, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto layer = ShapeLayer::make();
        if (c.stroked) layer->setStrokeColor(Color::black());
        layer->setPath(c.before);
        // Drains the marks left by the setup above, stroke colour included, so that the next
        // take() holds just the effect of the second path.
        RenderInvalidation::take();
        layer->setPath(c.after);
        const auto marks = RenderInvalidation::take();
        if (!c.marked) {
            EXPECT_TRUE(marks.objects.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(marks.objects.size(), 1u) << c.name;
        EXPECT_EQ(marks.objects[0].object, layer.get()) << c.name;
        EXPECT_EQ(marks.objects[0].parts, *c.marked) << c.name;
    }

    const auto layer = ShapeLayer::make();
    layer->setPath(wave);
    RenderInvalidation::take();
    layer->setPath(polygon({{0, 0}, {0, 20}, {10, 30}, {20, 16}, {30, 20}, {30, 0}}));
    // Each path is compared with the one set just before it, and the parts add up until they are
    // taken. This second move lifts (30, 20) to (30, 26), which adds {20, 16, 10, 10}.
    layer->setPath(polygon({{0, 0}, {0, 20}, {10, 30}, {20, 16}, {30, 26}, {30, 0}}));
    EXPECT_EQ(RenderInvalidation::take().objects.at(0).parts, (Parts{{0, 16, 20, 14}, {20, 16, 10, 10}})) << "two moves: both parts";
    layer->setPath(wave);
    // The path change alone would give parts, but a whole-layer mark made before the same take()
    // overrides them.
    layer->setFillColor(Color::white());
    EXPECT_EQ(RenderInvalidation::take().objects.at(0).parts, std::nullopt) << "a new colour: all of it";
    layer->setFillColor(Color::white());
    const auto gradient = GradientLayer::make();
    gradient->setColors({Color::white(), Color::black()});
    RenderInvalidation::take();
    // The list is built anew with equal colours, so the check is by value.
    gradient->setColors({Color::white(), Color::black()});
    EXPECT_TRUE(RenderInvalidation::take().objects.empty()) << "the colours it has";
    // The handler is shared by the whole process, so it is removed before other tests run.
    RenderInvalidation::setHandler(nullptr);
}

}  // namespace

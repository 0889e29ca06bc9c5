#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <functional>
#include <string>

#include "Platform/AppKit/Animation.h"
#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

using namespace platform;

namespace {

// Before any QApplication exists: never look for a display.
const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// A card with a blurred shadow, a dot masked to a circle and a round gauge whose wave is a
// sublayer clipped to its bounds: the kinds of layers whose extents reach past their frames or
// stop short of them.
struct Scene {
    std::shared_ptr<Window> window = Window::make({0, 0, 240, 140});
    std::shared_ptr<View> card = View::make({20, 30, 60, 60});
    std::shared_ptr<View> dot = View::make({110, 80, 40, 40});
    std::shared_ptr<View> gauge = View::make({170, 20, 50, 50});
    std::shared_ptr<ShapeLayer> wave = ShapeLayer::make();
    std::shared_ptr<ShapeLayer> tide = ShapeLayer::make();  // a gradient shows through it

    Scene() {
        window->backgroundColor = Color::white();
        for (const auto& view : {card, dot, gauge}) {
            view->setWantsLayer(true);
            window->contentView()->addSubview(view);
        }
        card->layer()->setBackgroundColor(Color::rgba(0.9, 0.3, 0.2, 1));
        card->layer()->setShadowOpacity(0.6f);
        card->layer()->setShadowRadius(6);
        dot->layer()->setBackgroundColor(Color::blueColor());
        auto circle = ShapeLayer::make();
        circle->setFrame({0, 0, 40, 40});
        circle->setPath(BezierPath::oval({0, 0, 40, 40}));
        dot->layer()->setMask(circle);
        gauge->layer()->setCornerRadius(25);
        gauge->layer()->setMasksToBounds(true);
        gauge->layer()->setBorderWidth(1);
        wave->setFrame({0, 0, 50, 50});
        wave->setPath(wavePath(20));
        wave->setFillColor(Color::rgba(0.2, 0.7, 0.4, 1));
        gauge->layer()->addSublayer(wave);
        auto gradient = GradientLayer::make();
        gradient->setFrame({0, 0, 50, 50});
        gradient->setColors({Color::rgba(0.5, 0.3, 0.6, 1), Color::rgba(0.2, 0.8, 0.5, 1)});
        tide->setFrame({0, 0, 50, 50});
        tide->setFillColor(Color::white());
        tide->setPath(wavePath(12, 0, 3));
        gradient->setMask(tide);
        gauge->layer()->addSublayer(gradient);
    }
    // Open, a fill closes it back to where it starts.
    static BezierPath wavePath(double level, double start = 0, double crest = 4) {
        BezierPath path;
        path.moveTo({0, start});
        for (double x = 0; x <= 100; x += 5) path.lineTo({x, level + (int(x) % 10 == 0 ? crest : -4)});
        path.lineTo({100, 0});
        return path;
    }
};

using Change = std::pair<std::string, std::function<void(Scene&)>>;

// Changes of each kind of layer the scene holds, named.
std::vector<Change> changes() {
    return {
        {"the dot's colour", [](Scene& s) { s.dot->layer()->setBackgroundColor(Color::greenColor()); }},
        {"the card moved", [](Scene& s) { s.card->setFrameOrigin({50, 50}); }},
        {"the card's shadow grew", [](Scene& s) { s.card->layer()->setShadowRadius(12); }},
        {"the card hidden", [](Scene& s) { s.card->setHidden(true); }},
        {"the dot removed and gone", [](Scene& s) {
             s.dot->removeFromSuperview();
             s.dot.reset();
         }},
        {"the dot's mask widened", [](Scene& s) {
             auto mask = std::static_pointer_cast<ShapeLayer>(s.dot->layer()->mask());
             mask->setPath(BezierPath::oval({-10, -10, 60, 60}));
         }},
        {"the wave rose", [](Scene& s) { s.wave->setPath(Scene::wavePath(35)); }},
        {"the wave's crests rose", [](Scene& s) { s.wave->setPath(Scene::wavePath(20, 0, 9)); }},
        {"the wave's start rose", [](Scene& s) { s.wave->setPath(Scene::wavePath(20, 12)); }},
        {"the crests the gradient shows through rose", [](Scene& s) { s.tide->setPath(Scene::wavePath(12, 0, 8)); }},
        {"a layer added to the gauge", [](Scene& s) {
             auto spot = Layer::make();
             spot->setFrame({5, 5, 10, 10});
             spot->setBackgroundColor(Color::black());
             s.gauge->layer()->addSublayer(spot);
         }},
        {"the wave taken out and gone", [](Scene& s) {
             s.wave->removeFromSuperlayer();
             s.wave.reset();
         }},
    };
}

// Makes `change` and repaints `picture`, the scene as it was, only where the change is; gives that region.
QRegion repaintChange(Scene& scene, const std::function<void(Scene&)>& change, QImage& picture) {
    const PaintExtents before = PaintExtents::of(*scene.window);
    RenderInvalidation::take();
    change(scene);
    const PaintExtents now = PaintExtents::of(*scene.window);
    const QRegion changed = now.changedSince(before, RenderInvalidation::take());
    QPainter painter(&picture);
    Renderer::paintWindow(painter, *scene.window, Renderer::Moment::now, &changed);
    return changed;
}

// The window painted whole on a picture of two device pixels a point, as a denser screen shows it.
QImage paintedAtTwiceTheDensity(Window& window) {
    const Size size = window.frame().size;
    QImage image(int(size.width) * 2, int(size.height) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Renderer::paintWindow(painter, window);
    return image;
}

// Each change is repainted only where its views and layers were and are, and the picture is then
// the same, pixel for pixel, as one painted whole.
TEST(PartialRepaint, RepaintingWhereTheMarkedObjectsWereAndAreGivesTheWholePicture) {
    QtBackend::install();
    for (const auto& [name, change] : changes()) {
        Scene scene;
        QImage shown = Renderer::renderWindow(*scene.window);
        const QRegion changed = repaintChange(scene, change, shown);
        EXPECT_FALSE(changed.isEmpty()) << name;
        EXPECT_FALSE(QRegion(0, 0, 240, 140).subtracted(changed).isEmpty()) << name << ": only a part is repainted";
        EXPECT_EQ(shown, Renderer::renderWindow(*scene.window)) << name;
    }
}

// On a denser screen too a change repainted alone gives the picture painted whole there.
TEST(PartialRepaint, APartRepaintedOnADenserScreenGivesTheWholePicture) {
    QtBackend::install();
    for (const auto& [name, change] : changes()) {
        Scene scene;
        QImage shown = paintedAtTwiceTheDensity(*scene.window);
        repaintChange(scene, change, shown);
        EXPECT_EQ(shown, paintedAtTwiceTheDensity(*scene.window)) << name;
    }
}

// A view that a finished animation left moved and shrunk is drawn where it now stands, and a change
// of it is repainted there.
TEST(PartialRepaint, AViewAnAnimationLeftMovedIsRepaintedWhereItStands) {
    QtBackend::install();
    Scene scene;
    for (const auto& [key, to] : std::vector<std::pair<std::string, double>>{
             {"transform.translation.x", -60}, {"transform.translation.y", -50}, {"transform.scale", 0.9}}) {
        Animation move;
        move.keyPath = key;
        move.fromValue = key == "transform.scale" ? 1.0 : 0.0;
        move.toValue = to;
        move.duration = 0.01;
        move.beginTime = AnimationClock::now() - 1;
        move.isRemovedOnCompletion = false;
        move.fillMode = FillMode::forwards;
        scene.dot->layer()->addAnimation(move, key);
    }
    QImage shown = Renderer::renderWindow(*scene.window);
    // The dot's middle, (130, 100) up from the bottom, is now 60 left and 50 lower: 80 down from the top.
    EXPECT_EQ(shown.pixelColor(70, 90), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(130, 40), QColor(Qt::white));
    const PaintExtents before = PaintExtents::of(*scene.window);
    RenderInvalidation::take();
    scene.dot->layer()->setBackgroundColor(Color::greenColor());
    const QRegion changed = PaintExtents::of(*scene.window).changedSince(before, RenderInvalidation::take());
    {
        QPainter painter(&shown);
        Renderer::paintWindow(painter, *scene.window, Renderer::Moment::now, &changed);
    }
    EXPECT_EQ(shown, Renderer::renderWindow(*scene.window));
}

// A change outside any window, or of a view that shows neither before nor after, repaints nothing;
// a change without an object repaints everything.
TEST(PartialRepaint, UnshownChangesRepaintNothingAndUnnamedOnesEverything) {
    QtBackend::install();
    Scene scene;
    scene.dot->setHidden(true);
    const PaintExtents before = PaintExtents::of(*scene.window);
    RenderInvalidation::take();
    auto loose = View::make({0, 0, 10, 10});
    loose->setWantsLayer(true);
    loose->layer()->setBackgroundColor(Color::black());
    scene.dot->layer()->setBackgroundColor(Color::greenColor());
    EXPECT_TRUE(PaintExtents::of(*scene.window).changedSince(before, RenderInvalidation::take()).isEmpty());
    RenderInvalidation::markDirty();
    EXPECT_EQ(PaintExtents::of(*scene.window).changedSince(before, RenderInvalidation::take()), QRegion(0, 0, 240, 140));
}

// A window host paints below its menu bar through a translated painter: whole and partial paints
// land there alike, so a repainted part is where the rest of the picture is.
TEST(PartialRepaint, APainterPlacedBelowABarPaintsWholeAndPartsInThePlaceOfTheWindow) {
    QtBackend::install();
    constexpr int bar = 20;
    Scene scene;
    const auto below = [&](const QRegion* area, const PaintExtents* extents, QImage& device) {
        QPainter painter(&device);
        painter.translate(0, bar);
        Renderer::paintWindow(painter, *scene.window, Renderer::Moment::now, area, extents);
    };
    QImage shown(240, 140 + bar, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::black);
    below(nullptr, nullptr, shown);
    EXPECT_EQ(shown.copy(0, bar, 240, 140), Renderer::renderWindow(*scene.window));

    const PaintExtents before = PaintExtents::of(*scene.window);
    RenderInvalidation::take();
    scene.dot->layer()->setBackgroundColor(Color::greenColor());
    scene.card->setFrameOrigin({40, 10});
    const PaintExtents now = PaintExtents::of(*scene.window);
    const QRegion changed = now.changedSince(before, RenderInvalidation::take());
    below(&changed, &now, shown);
    EXPECT_EQ(shown.copy(0, bar, 240, 140), Renderer::renderWindow(*scene.window));
}

// Counts its own drawings.
class Counted : public View {
public:
    using View::View;
    void draw(const Rect&) override { ++draws; }
    int draws = 0;
};

// A window on screen repaints a change only where it is: a view far from it is not drawn again.
TEST(PartialRepaint, AShownWindowDrawsAgainOnlyTheViewsWhereAChangeIs) {
    QtBackend::install();
    const auto window = Window::make({100, 100, 300, 200});
    auto still = std::make_shared<Counted>(Rect{10, 10, 60, 60});
    auto changing = std::make_shared<Counted>(Rect{200, 120, 60, 60});
    changing->setWantsLayer(true);
    window->contentView()->addSubview(still);
    window->contentView()->addSubview(changing);
    window->makeKeyAndOrderFront();
    const auto settle = [] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) QtBackend::processEvents();
    };
    settle();
    ASSERT_GT(still->draws, 0) << "the window was painted";
    const int stillDraws = still->draws, changingDraws = changing->draws;
    changing->layer()->setBackgroundColor(Color::greenColor());
    settle();
    EXPECT_GT(changing->draws, changingDraws) << "the change was repainted";
    EXPECT_EQ(still->draws, stillDraws) << "a view outside the change was drawn again";
    window->orderOut();
    QtBackend::processEvents();
}

}  // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <chrono>

#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "tests/Platform/AppKit/Qt/HostOf.h"

using namespace platform;

namespace {

// Before any QApplication exists: no display, and a screen of two device pixels a point.
const bool dense = (qputenv("QT_QPA_PLATFORM", "offscreen"), qputenv("QT_SCALE_FACTOR", "2"), true);

// What the content widget was asked to paint, united over the paints seen.
class PaintedArea : public QObject {
public:
    QRegion area;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) area += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

void settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until) QtBackend::processEvents();
}

}  // namespace

// A small change on a denser screen repaints the whole window: the picture stays whole instead of
// a part landing beside its place.
TEST(DenseRepaint, AChangeOnADenserScreenRepaintsTheWholeWindow) {
    QtBackend::install();
    const auto window = Window::make({100, 100, 300, 200});
    auto gauge = View::make({200, 120, 50, 50});
    gauge->setWantsLayer(true);
    gauge->layer()->setCornerRadius(25);
    gauge->layer()->setMasksToBounds(true);
    auto wave = ShapeLayer::make();
    wave->setFrame({0, 0, 50, 50});
    wave->setFillColor(Color::rgba(0.2, 0.7, 0.4, 1));
    wave->setPath(BezierPath::oval({0, -30, 50, 50}));
    gauge->layer()->addSublayer(wave);
    window->contentView()->addSubview(gauge);
    window->makeKeyAndOrderFront();
    settle();
    WindowHost* host = qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    QWidget* content = host->content();
    ASSERT_EQ(content->devicePixelRatioF(), 2);
    PaintedArea painted;
    content->installEventFilter(&painted);
    wave->setPath(BezierPath::oval({0, -20, 50, 50}));
    settle();
    EXPECT_FALSE(painted.area.isEmpty()) << "the change was repainted";
    EXPECT_TRUE(QRegion(content->rect()).subtracted(painted.area).isEmpty()) << "only a part was repainted";
    content->removeEventFilter(&painted);
    window->orderOut();
    QtBackend::processEvents();
}

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>
#include <QWidget>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/GraphicsContext.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/ShapeLayer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/ManualClock.h"
#include "Platform/Foundation/Bundle.h"
#include "tests/Support/TempDir.h"

using namespace platform;

namespace {

// Before any QApplication exists: never look for a display.
const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

class Rendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QtBackend::install(); }

    std::shared_ptr<Window> window = Window::make({0, 0, 100, 100});
    Rendering() { window->backgroundColor = Color::white(); }

    QImage render() { return Renderer::renderWindow(*window); }
    static bool near(QColor actual, QColor expected, int tolerance = 12) {
        return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
               std::abs(actual.blue() - expected.blue()) <= tolerance;
    }
    std::shared_ptr<View> filled(Rect frame, Color color) {
        auto view = View::make(frame);
        view->setWantsLayer(true);
        view->layer()->setBackgroundColor(color);
        return view;
    }
};

class FlippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

// A test process installs a backend per test, each with a bundle of its own: an image found under
// one must be looked up again under the next, not taken from a bundle that is gone.
TEST(QtBackendImages, NamedImagesAreLookedUpAgainUnderTheNextBackend) {
    testsupport::TempDir first, second;
    for (const auto* dir : {&first, &second})
        dir->write("Fixture.app/Contents/Resources/Dot.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01", 24));
    QtBackend::uninstall();
    Bundle::setMainBundlePath(first / "Fixture.app");
    QtBackend::install();
    const auto before = Image::named("Dot");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->path().rfind(first.path(), 0), 0u);
    QtBackend::uninstall();
    Bundle::setMainBundlePath(second / "Fixture.app");
    QtBackend::install();
    const auto after = Image::named("Dot");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->path().rfind(second.path(), 0), 0u) << after->path();
    Bundle::setMainBundlePath("");
}

TEST_F(Rendering, StripAtTheTopOfAnUnflippedViewIsDrawnAtTheTop) {
    window->contentView()->addSubview(filled({0, 92, 100, 8}, Color::redColor()));  // y = H - 8
    auto flipped = std::make_shared<FlippedView>(Rect{0, 0, 100, 50});
    window->contentView()->addSubview(flipped);
    flipped->addSubview(filled({0, 0, 100, 4}, Color::blueColor()));  // top of the lower half
    const QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(50, 3), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(50, 97), Qt::white));
    EXPECT_TRUE(near(image.pixelColor(50, 52), Qt::blue));
    EXPECT_TRUE(near(image.pixelColor(50, 45), Qt::white));
}

TEST_F(Rendering, GradientRunsFromStartToEndInUnitCoordinates) {
    auto view = View::make({0, 0, 100, 100});
    auto gradient = GradientLayer::make();
    gradient->setColors({Color::redColor(), Color::blueColor()});
    gradient->setStartPoint({0, 1});
    gradient->setEndPoint({0, 0});
    view->setLayer(gradient);
    window->contentView()->addSubview(view);
    QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(50, 1), Qt::red, 20));  // (0,1) is the top
    EXPECT_TRUE(near(image.pixelColor(50, 98), Qt::blue, 20));

    gradient->setStartPoint({0.5, 0});  // the defaults run bottom to top
    gradient->setEndPoint({0.5, 1});
    image = render();
    EXPECT_TRUE(near(image.pixelColor(50, 98), Qt::red, 20));
}

TEST_F(Rendering, RoundedCornersAndMasksClip) {
    auto rounded = filled({0, 0, 100, 50}, Color::greenColor());
    rounded->layer()->setCornerRadius(20);
    window->contentView()->addSubview(rounded);
    auto masked = filled({0, 50, 100, 50}, Color::blueColor());
    auto mask = ShapeLayer::make();  // filled black by default: opaque inside the oval
    mask->setFrame({0, 0, 100, 50});
    mask->setPath(BezierPath::oval({0, 0, 100, 50}));
    masked->layer()->setMask(mask);
    window->contentView()->addSubview(masked);
    const QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(1, 98), Qt::white));  // corner of the rounded layer
    EXPECT_TRUE(near(image.pixelColor(50, 75), Qt::green));
    EXPECT_TRUE(near(image.pixelColor(2, 2), Qt::white));  // outside the oval mask
    EXPECT_TRUE(near(image.pixelColor(50, 25), Qt::blue));
}

// A mask that is one opaque fill lets its content through as any other mask does: the picture of a
// mask that must be drawn apart (here, for holding a hidden sublayer), in a layer clipped to a circle
// and in one that is not, and where the mask reaches past a gradient it shows nothing.
TEST_F(Rendering, AMaskOfOneOpaqueFillShowsWhatAnyMaskShows) {
    BezierPath wave;
    wave.moveTo({0, 3});
    for (double x = 0.5; x < 100; x += 1) wave.lineTo({x, 40 + 15 * std::sin(x / 9)});
    wave.lineTo({100, 0});
    wave.lineTo({0, 0});
    wave.closePath();
    for (const auto& [circle, gradientHeight] : {std::pair{false, 100.0}, {true, 100.0}, {false, 30.0}}) {
        const auto picture = [&](bool plain) {
            auto window = Window::make({0, 0, 100, 100});
            window->backgroundColor = Color::white();
            auto gauge = filled({0, 0, 100, 100}, Color::rgba(0.9, 0.8, 0.6, 1));
            gauge->layer()->setCornerRadius(circle ? 50 : 0);
            gauge->layer()->setMasksToBounds(circle);
            auto gradient = GradientLayer::make();
            gradient->setFrame({0, 0, 100, gradientHeight});
            gradient->setColors({Color::rgba(0.5, 0.3, 0.6, 1), Color::rgba(0.2, 0.8, 0.5, 1)});
            auto mask = ShapeLayer::make();
            mask->setFrame({0, 0, 100, 100});
            mask->setFillColor(Color::white());
            mask->setPath(wave);
            if (!plain) {
                auto nothing = Layer::make();
                nothing->setHidden(true);
                mask->addSublayer(nothing);
            }
            gradient->setMask(mask);
            gauge->layer()->addSublayer(gradient);
            window->contentView()->addSubview(gauge);
            return Renderer::renderWindow(*window);
        };
        const QImage plain = picture(true), apart = picture(false);
        int most = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb a = plain.pixel(x, y), b = apart.pixel(x, y);
                most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        // Where the circle's edge and the mask's cut share a pixel, the two round their coverages apart.
        EXPECT_LE(most, circle ? 1 : 0) << (circle ? "in a circle" : "unclipped") << ", a gradient " << gradientHeight << " high";
    }
}

// A rounded layer clips what it holds through its kept outline while the rounded things it holds,
// drawn for the first time, are kept too: the first picture is the one drawn once all are kept.
TEST_F(Rendering, ARoundedLayerClipsWhatItHoldsWhileThoseAreKeptToo) {
    auto card = filled({3, 5, 91, 87}, Color::rgba(0.9, 0.9, 0.8, 1));
    card->layer()->setCornerRadius(13);
    card->layer()->setMasksToBounds(true);
    for (int i = 0; i < 20; ++i) {
        auto pill = filled({2.0 + 4 * i, 7.0 + 3 * i, 31.0 + i, 11.0 + i % 5}, Color::rgba(0.1 * (i % 10), 0.5, 0.7, 1));
        pill->layer()->setCornerRadius(4.5 + i % 4);
        pill->layer()->setBorderWidth(1 + i % 3);
        pill->layer()->setBorderColor(Color::black());
        card->addSubview(pill);
    }
    window->contentView()->addSubview(card);
    const QImage first = render();
    EXPECT_EQ(first, render());
}

// Only an opaque, square content layer over the whole window hides the window's background: any
// other lets it show, through the content, at its rounded corners, or past its edge.
TEST_F(Rendering, TheWindowsBackgroundShowsWhereverTheContentDoesNotHideIt) {
    struct Case {
        const char* name;
        std::function<void(View&)> set;
        QPoint at;
        QColor seen;
    };
    const QColor pink(255, 128, 128);
    const std::vector<Case> cases = {
        {"opaque over all of it", [](View&) {}, {50, 50}, Qt::white},
        {"translucent", [](View& v) { v.layer()->setBackgroundColor(Color::rgba(1, 1, 1, 0.5)); }, {50, 50}, pink},
        {"faded", [](View& v) { v.setAlphaValue(0.5); }, {50, 50}, pink},
        {"with rounded corners", [](View& v) { v.layer()->setCornerRadius(20); }, {1, 1}, Qt::red},
        {"short of the edge", [](View& v) { v.setFrame({0, 0, 90, 100}); }, {95, 50}, Qt::red},
        {"hidden", [](View& v) { v.layer()->setHidden(true); }, {50, 50}, Qt::red},
    };
    for (const auto& c : cases) {
        auto window = Window::make({0, 0, 100, 100});
        window->backgroundColor = Color::redColor();
        auto content = View::make({0, 0, 100, 100});
        content->setWantsLayer(true);
        content->layer()->setBackgroundColor(Color::white());
        window->setContentView(content);
        c.set(*content);
        const QImage image = Renderer::renderWindow(*window);
        EXPECT_TRUE(near(image.pixelColor(c.at), c.seen)) << c.name << ": " << image.pixelColor(c.at).name().toStdString();
    }
}

// A shadow falls where its offset puts it (y up), at its opacity, with a hard edge at radius 0 and
// otherwise a Gaussian falloff whose deviation is the radius; the layer itself covers the rest.
TEST_F(Rendering, ShadowsTakeTheirOffsetOpacityAndBlurRadius) {
    for (const double radius : {0.0, 4.0}) {
        window = Window::make({0, 0, 100, 100});
        window->backgroundColor = Color::white();
        auto card = filled({30, 30, 40, 40}, Color::white());
        card->layer()->setShadowOpacity(0.5f);
        card->layer()->setShadowOffset({10, -10});
        card->layer()->setShadowRadius(radius);
        window->contentView()->addSubview(card);
        const QImage image = render();
        const auto lightness = [&](int x, int y) { return image.pixelColor(x, y).lightness(); };
        EXPECT_EQ(lightness(50, 50), 255) << "the layer covers its shadow";
        EXPECT_EQ(lightness(20, 20), 255) << "nothing up and left of the layer";
        if (radius == 0) {
            EXPECT_NEAR(lightness(77, 60), 128, 6) << "half black just inside the shadow's right edge";
            EXPECT_EQ(lightness(82, 60), 255) << "a hard edge";
            EXPECT_NEAR(lightness(60, 77), 128, 6) << "the offset moves the shadow down";
        } else {
            EXPECT_GT(lightness(77, 60), 128 + 6) << "lighter near the edge than the core";
            EXPECT_GT(lightness(82, 60), 180) << "soft beyond the edge";
            EXPECT_LT(lightness(82, 60), 240);
            EXPECT_LT(lightness(86, 60), 252) << "the blur's deviation is the radius: still there 1.5 radii out";
            EXPECT_GE(lightness(92, 60), 252) << "gone three radii out";
        }
    }
}

// A row view that paints its whole row in one colour when selected, replacing what lies below.
class FillRow : public TableRowView {
public:
    using TableRowView::TableRowView;
    void draw(const Rect& dirtyRect) override {
        TableRowView::draw(dirtyRect);
        GraphicsContext::current()->fillRect(dirtyRect, isSelected() ? Color::redColor() : Color::clear(),
                                             CompositingOperation::copy);
    }
};

struct Rows : TableViewDataSource, TableViewDelegate {
    int numberOfRows(TableView&) override { return 3; }
    std::shared_ptr<TableRowView> rowViewFor(TableView&, int) override { return std::make_shared<FillRow>(); }
};

struct ManyRows : TableViewDataSource {
    int numberOfRows(TableView&) override { return 40; }
};

TEST_F(Rendering, SelectedRowIsAFilledBlock) {
    auto scroll = ScrollView::make({0, 0, 100, 100});
    scroll->backgroundColor = Color::white();
    auto table = TableView::make();
    table->rowHeight = 18;
    table->addTableColumn(TableColumn::make("c", 100));
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->setDelegate(rows);
    scroll->setDocumentView(table);
    window->contentView()->addSubview(scroll);
    table->reloadData();
    table->selectRowIndexes({1}, false);
    const QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(50, 30), Qt::red));    // second row: 20 to 40 from the top
    EXPECT_TRUE(near(image.pixelColor(50, 10), Qt::white));  // first row: transparent
}

// A document scrolled down shows only inside its clip view: the header above the scroll view keeps
// its colour, whole paint or partial, and the list still shows inside.
TEST_F(Rendering, AScrolledDocumentIsClippedToItsScrollView) {
    window->contentView()->addSubview(filled({0, 80, 100, 20}, Color::blueColor()));
    auto scroll = ScrollView::make({0, 0, 100, 80});
    auto document = std::make_shared<FlippedView>(Rect{0, 0, 100, 400});
    document->addSubview(filled({0, 0, 100, 400}, Color::redColor()));
    scroll->setDocumentView(document);
    window->contentView()->addSubview(scroll);
    scroll->scrollToPoint({0, 100});
    const QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(50, 10), Qt::blue)) << "the rows reach over the header";
    EXPECT_TRUE(near(image.pixelColor(50, 50), Qt::red));
    QImage partial(100, 100, QImage::Format_ARGB32_Premultiplied);
    partial.fill(Qt::transparent);
    QPainter painter(&partial);
    const QRegion area(0, 0, 100, 30);
    Renderer::paintWindow(painter, *window, Renderer::Moment::now, &area);
    painter.end();
    EXPECT_TRUE(near(partial.pixelColor(50, 10), Qt::blue)) << "a partial repaint reaches over the header";
}

// The wheel without precise deltas counts lines: a table's row each, else 10 points.
TEST_F(Rendering, AWheelLineIsARowOfATable) {
    auto scroll = ScrollView::make({0, 0, 100, 100});
    auto table = TableView::make();
    table->rowHeight = 44;
    table->intercellSpacing = {0, 2};
    table->addTableColumn(TableColumn::make("c", 100));
    auto rows = std::make_shared<ManyRows>();
    table->setDataSource(rows);
    scroll->setDocumentView(table);
    table->reloadData();
    Event wheel;
    wheel.type = EventType::scrollWheel;
    wheel.scrollingDeltaY = -3;
    scroll->scrollWheel(wheel);
    EXPECT_DOUBLE_EQ(scroll->documentVisibleRect().minY(), 3 * 46);
    auto plain = ScrollView::make({0, 0, 100, 100});
    plain->setDocumentView(std::make_shared<FlippedView>(Rect{0, 0, 100, 400}));
    plain->scrollWheel(wheel);
    EXPECT_DOUBLE_EQ(plain->documentVisibleRect().minY(), 30);
}

TEST_F(Rendering, ScreenshotWritesAPng) {
    window->contentView()->addSubview(filled({10, 10, 20, 20}, Color::redColor()));
    testsupport::TempDir dir;
    const std::string path = dir / "window.png";
    ASSERT_TRUE(renderWindowToPNG(*window, path));
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_TRUE(near(image.pixelColor(20, 80), Qt::red));
}

// Mid-slide both views show, each where the clock puts it, clipped to their container; a
// screenshot shows where the slide ends.
TEST_F(Rendering, SlidingViewsAreDrawnWhereTheClockPutsThemInsideTheirContainer) {
    const auto clock = std::make_shared<ManualClock>();
    Clock::setDefaultClock(clock);
    auto parent = std::make_shared<ViewController>();
    auto red = std::make_shared<ViewController>(), blue = std::make_shared<ViewController>();
    red->setView(filled({0, 0, 60, 100}, Color(1, 0, 0, 1)));
    blue->setView(filled({0, 0, 60, 100}, Color(0, 0, 1, 1)));
    parent->addChild(red);
    parent->addChild(blue);
    const auto container = View::make({0, 0, 60, 100});
    window->contentView()->addSubview(container);
    container->addSubview(red->view());
    parent->transition(red, blue, transitionSlideLeft);

    QImage image = render();
    EXPECT_TRUE(near(image.pixelColor(50, 50), Qt::red)) << "the new view has not come in yet";
    clock->advance(std::chrono::milliseconds(125));
    AnimationClock::update();
    image = render();
    EXPECT_TRUE(near(image.pixelColor(20, 50), Qt::red));
    EXPECT_TRUE(near(image.pixelColor(45, 50), Qt::blue));
    EXPECT_TRUE(near(image.pixelColor(80, 50), Qt::white)) << "clipped to the container";
    EXPECT_TRUE(near(Renderer::renderWindow(*window, Renderer::Moment::end).pixelColor(20, 50), Qt::blue));

    clock->advance(std::chrono::seconds(1));
    AnimationClock::update();
    EXPECT_TRUE(near(render().pixelColor(20, 50), Qt::blue));
    Clock::setDefaultClock(nullptr);
}

TEST_F(Rendering, BackendMeasuresWithFontsAndKnowsItsFamilies) {
    const QStringList families = QFontDatabase::families();
    if (!families.isEmpty()) {
        EXPECT_TRUE(Font::hasFamily(families.front().toStdString()));
    }
    EXPECT_FALSE(Font::hasFamily("No Such Family 12345"));
    TextAttributes big, small;
    big.font = Font::systemFont(30);
    small.font = Font::systemFont(10);
    EXPECT_GT(TextMeasurer::size(AttributedString("Scan", big)).width, TextMeasurer::size(AttributedString("Scan", small)).width);
}

TEST_F(Rendering, MeasuringAgainGivesEachTextFontAndWidthItsOwnSize) {
    const auto with = [](Font font) {
        TextAttributes attributes;
        attributes.font = font;
        return attributes;
    };
    AttributedString twoRuns("Scan now", with(Font::systemFont(12)));
    twoRuns.setAttributes(with(Font::boldSystemFont(20)), {5, 3});
    const AttributedString words("Scan the folders of every user", with(Font::systemFont(12)));
    struct Case {
        AttributedString text;
        Size maxSize;
    } cases[] = {
        {AttributedString("Scan", with(Font::systemFont(12))), {}},
        {AttributedString("Scan", with(Font::boldSystemFont(12))), {}},
        {AttributedString("Scan", with(Font::systemFont(20))), {}},
        {AttributedString("Scans", with(Font::systemFont(12))), {}},
        {AttributedString("Scan now", with(Font::systemFont(12))), {}},
        {twoRuns, {}},
        {words, {}},
        {words, {60, 0}},
    };
    std::vector<Rect> first;
    for (const auto& c : cases) first.push_back(TextMeasurer::boundingRect(c.text, c.maxSize));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(TextMeasurer::boundingRect(cases[i].text, cases[i].maxSize), first[i]) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << i << " and " << j;
    }
    const QFontMetricsF bold(toQFont(Font::boldSystemFont(12)));
    EXPECT_DOUBLE_EQ(first[1].width(), bold.horizontalAdvance("Scan"));
}

// A line in a font that falls back on another for some letters (Japanese in a Latin font) is as
// tall as Qt lays it out, so a one-line field centred on that height shows it whole.
TEST_F(Rendering, ALineOfFallbackLettersMeasuresAsTallAsItIsLaidOut) {
    TextAttributes bold;
    bold.font = Font::boldSystemFont(13);
    for (const std::string text : {"\u305D\u306E\u4ED6:", "Other:"}) {
        QTextLayout layout(QString::fromStdString(text), toQFont(*bold.font));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        const double laidOut = line.height();
        layout.endLayout();
        // The layout rounds a line up to whole pixels.
        EXPECT_GT(TextMeasurer::size(AttributedString(text, bold)).height, laidOut - 1) << text;
    }
}

TEST_F(Rendering, HostTurnsQtClicksIntoWindowEventsWithYFlipped) {
    auto top = Button::make({0, 80, 100, 20});
    auto bottom = Button::make({0, 0, 100, 20});
    int topClicks = 0, bottomClicks = 0;
    top->action = [&](Control&) { ++topClicks; };
    bottom->action = [&](Control&) { ++bottomClicks; };
    window->contentView()->addSubview(top);
    window->contentView()->addSubview(bottom);
    window->makeKeyAndOrderFront();
    QWidget* host = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->size() == QSize(100, 100)) host = w;
    ASSERT_NE(host, nullptr);
    const QPointF at(50, 10);  // Qt's y counts from the top
    QMouseEvent press(QEvent::MouseButtonPress, at, host->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, host->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QWidget* content = static_cast<WindowHost*>(host)->content();
    QApplication::sendEvent(content, &press);
    QApplication::sendEvent(content, &release);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
    window->close();
    EXPECT_FALSE(host->isVisible());
}

TEST_F(Rendering, MainQueueRunsFromQtsEventLoop) {
    bool ran = false;
    DispatchQueue::main().async([&] { ran = true; });
    for (int i = 0; i < 10 && !ran; ++i) QtBackend::processEvents();
    EXPECT_TRUE(ran);
}

}  // namespace

// Fontconfig keeps a cache for the life of the process; under the leak checker that is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

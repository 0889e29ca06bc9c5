#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/DesktopLook.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Pasteboard.h"
#include "Platform/AppKit/Qt/DesktopAppearance.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "tests/Platform/AppKit/Qt/HostOf.h"
#include "tests/Support/ChildProgram.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

using namespace platform;

namespace {

const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// Remembers where the events it takes land, in its own coordinates.
class Target : public View {
public:
    using View::View;
    void mouseDown(const Event& event) override { down = convertPointFrom(event.locationInWindow, nullptr); }
    void scrollWheel(const Event& event) override {
        scrolled = convertPointFrom(event.locationInWindow, nullptr);
        lines = event.scrollingDeltaY;
        phases.push_back(event.phase);
    }
    unsigned draggingEntered(const DraggingInfo& info) override {
        dragged = convertPointFrom(info.draggingLocation, nullptr);
        return dragOperationCopy;
    }
    Point down{-1, -1}, scrolled{-1, -1}, dragged{-1, -1};
    double lines = 0;
    std::vector<EventPhase> phases;
};

class ContentInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QtBackend::install(); }
    void TearDown() override {
        for (const auto& window : Application::shared().windows()) window->orderOut();
        QtBackend::processEvents();
        Application::shared().reset();
    }
};

// Under a menu bar, every kind of input reaches the view drawn under the pointer: the content
// widget takes it in the pixels it paints.
TEST_F(ContentInput, PointerWheelDragAndToolTipsLandOnTheViewDrawnUnderThemBelowTheMenuBar) {
    auto bar = Menu::make();
    auto file = Menu::make("File");
    bar->addItem("File")->setSubmenu(file);
    file->addItem("Close", [](MenuItem&) {});
    Application::shared().setMainMenu(bar);
    const auto window = Window::make({100, 100, 300, 200});
    // Along the top edge of the content, where a shifted drawing would lie under the menu bar.
    auto top = std::make_shared<Target>(Rect{0, 180, 300, 20});
    top->registerForDraggedTypes({PasteboardType::string});
    top->toolTip = "the top strip";
    window->contentView()->addSubview(top);
    window->makeKeyAndOrderFront();
    QtBackend::processEvents();
    WindowHost* host = qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->menuBar(), nullptr);
    QWidget* content = host->content();
    EXPECT_EQ(content->geometry().top(), host->menuBar()->geometry().bottom() + 1)
        << "the content starts below the bar";
    EXPECT_EQ(content->height(), 200);

    const QPointF at(40, 5);  // 5 pixels below the content's top edge
    QMouseEvent press(QEvent::MouseButtonPress, at, content->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(content, &press);
    EXPECT_EQ(top->down, Point(40, 15));

    QWheelEvent wheel(at, content->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(content, &wheel);
    EXPECT_EQ(top->scrolled, Point(40, 15));
    EXPECT_DOUBLE_EQ(top->lines, -QApplication::wheelScrollLines()) << "a notch is the desktop's lines";

    QMimeData data;
    data.setText("dropped");
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(content, &enter);
    EXPECT_EQ(top->dragged, Point(40, 15));

    QHelpEvent help(QEvent::ToolTip, at.toPoint(), content->mapToGlobal(at.toPoint()));
    QApplication::sendEvent(content, &help);
    EXPECT_EQ(QToolTip::text(), "the top strip");
    QToolTip::hideText();
}

// X11's wheel events carry no phase: the first sideways one after the wheel rested begins a
// gesture, and neither the rest of that run of scrolls nor an upright wheel begins another.
TEST_F(ContentInput, TheFirstSidewaysScrollAfterAPauseBeginsAGestureWhereTheWheelGivesNoPhase) {
    const auto window = Window::make({100, 100, 300, 200});
    auto target = std::make_shared<Target>(Rect{0, 0, 300, 200});
    window->contentView()->addSubview(target);
    window->makeKeyAndOrderFront();
    QtBackend::processEvents();
    WindowHost* host = qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    QWidget* content = host->content();
    const QPointF at(150, 100);
    // A wheel event at `ms` on the server's clock: `pixels` from a touchpad, else a notch.
    const auto scroll = [&](unsigned long ms, QPoint angle, QPoint pixels = {},
                            Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QWheelEvent wheel(at, content->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
        wheel.setTimestamp(ms);
        QApplication::sendEvent(content, &wheel);
        const EventPhase got = target->phases.empty() ? EventPhase::cancelled : target->phases.back();
        target->phases.clear();
        return got;
    };
    const QPoint left{120, 0}, right{-120, 0}, down{0, -120};
    EXPECT_EQ(scroll(1000, down), EventPhase::none) << "an upright wheel begins nothing";
    EXPECT_EQ(scroll(1050, right), EventPhase::began) << "sideways after upright, in one run";
    EXPECT_EQ(scroll(1100, right), EventPhase::none) << "the same tilt held";
    EXPECT_EQ(scroll(1390, left), EventPhase::none) << "less than the pause since the last";
    EXPECT_EQ(scroll(1800, left), EventPhase::began) << "after a pause";
    // A touchpad's sideways swipe: many small steps, a slight rise among them.
    EXPECT_EQ(scroll(5000, {-30, 4}, {-12, 2}), EventPhase::began);
    for (unsigned long ms = 5010; ms < 5200; ms += 10) EXPECT_EQ(scroll(ms, {-30, 0}, {-12, 0}), EventPhase::none) << ms;
    // The server's clock wraps: the pause is still measured.
    EXPECT_EQ(scroll(0xFFFFFF00ul, right), EventPhase::began);
    EXPECT_EQ(scroll(0x10ul, right), EventPhase::none) << "0x110 ms later";
    EXPECT_EQ(scroll(0x400ul, right), EventPhase::began);
    // A backend that gives phases keeps them.
    EXPECT_EQ(scroll(9000, right, {-12, 0}, Qt::ScrollUpdate), EventPhase::changed);
    EXPECT_EQ(scroll(9010, right, {-12, 0}, Qt::ScrollBegin), EventPhase::began);
}

// A file dragged in from another application enters at the window's edge, away from the drop
// area: the entry is taken so Qt follows the drag, the drop area takes it as a copy, refuses it
// elsewhere, and gets the file's own bytes, a name that is not UTF-8 included.
TEST_F(ContentInput, AFileDraggedFromAnotherApplicationIsFollowedToTheDropArea) {
    struct Area : View {
        using View::View;
        unsigned draggingEntered(const DraggingInfo&) override { return dragOperationCopy; }
        bool performDragOperation(const DraggingInfo& info) override {
            const auto* list = info.draggingPasteboard->propertyList(PasteboardType::filenames);
            if (list && list->asArray() && !list->asArray()->empty()) dropped = list->asArray()->front().asString().value_or("");
            return true;
        }
        std::string dropped;
    };
    const auto window = Window::make({100, 100, 300, 200});
    auto area = std::make_shared<Area>(Rect{100, 50, 100, 100});
    area->registerForDraggedTypes({PasteboardType::url});
    window->contentView()->addSubview(area);
    window->makeKeyAndOrderFront();
    QtBackend::processEvents();
    WindowHost* host = qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    QWidget* content = host->content();

    testsupport::TempDir dir;
    const std::string path = dir / "caf\xe9.txt";  // Latin-1, not UTF-8
    std::ofstream(path) << "x";
    QMimeData data;
    data.setData("text/uri-list", "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n");
    const auto actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(2, 2), actions, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(content, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "an entry far from the drop area must still be followed";

    QDragMoveEvent over(QPoint(150, 100), actions, &data, Qt::LeftButton, Qt::NoModifier);
    over.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(content, &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::CopyAction) << "the source keeps its file";
    QDragMoveEvent beside(QPoint(20, 100), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(content, &beside);
    EXPECT_FALSE(beside.isAccepted());

    QApplication::sendEvent(content, &over);
    QDropEvent drop(QPointF(150, 100), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(content, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(area->dropped, path);
}

// The bar is tall enough for titles in another script (taller here, from a fallback font) from the
// start: a change of language keeps the window's place and size, with every title in the bar and
// no overflow button, and the content below it. In the Dark look the bar is dark.
TEST_F(ContentInput, TheMenuBarFitsItsTitlesAfterAChangeOfLanguageAndTakesTheLook) {
    auto bar = Menu::make();
    for (const char* title : {"File", "Edit", "Window"}) {
        auto menu = Menu::make(title);
        bar->addItem(title)->setSubmenu(menu);
        menu->addItem("Close", [](MenuItem&) {});
    }
    Application::shared().setMainMenu(bar);
    const auto window = Window::make({100, 100, 600, 200});
    window->makeKeyAndOrderFront();
    QtBackend::processEvents();
    WindowHost* host = qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    QMenuBar* menuBar = host->menuBar();
    ASSERT_NE(menuBar, nullptr);
    const int before = menuBar->height();
    const QRect placed = host->geometry();
    const int english = menuBar->sizeHint().height();
    const char* japanese[] = {"ファイル", "編集", "ウインドウ"};
    for (std::size_t i = 0; i < 3; ++i) bar->item(i)->title = japanese[i];
    RenderInvalidation::markDirty();
    QtBackend::processEvents();
    QtBackend::processEvents();
    EXPECT_GT(menuBar->sizeHint().height(), english) << "the fallback font is no taller here";
    EXPECT_EQ(menuBar->height(), before);
    EXPECT_GE(menuBar->height(), menuBar->sizeHint().height());
    EXPECT_EQ(host->geometry(), placed);
    for (QAction* action : menuBar->actions()) EXPECT_TRUE(menuBar->rect().contains(menuBar->actionGeometry(action)));
    for (QToolButton* overflow : menuBar->findChildren<QToolButton*>()) EXPECT_FALSE(overflow->isVisible());
    EXPECT_EQ(host->content()->height(), 200);
    EXPECT_EQ(host->content()->geometry().top(), menuBar->geometry().bottom() + 1);

    // A window the desktop maximized keeps its place on the screen: the content gives the bar its room.
    host->showMaximized();
    QtBackend::processEvents();
    const QRect maximized = host->geometry();
    const auto retitle = [&](const std::vector<std::string>& titles) {
        for (std::size_t i = 0; i < titles.size(); ++i) bar->item(i)->title = titles[i];
        RenderInvalidation::markDirty();
        QtBackend::processEvents();
        QtBackend::processEvents();
    };
    for (const auto& titles : {std::vector<std::string>{"File", "Edit", "Window"},
                               std::vector<std::string>{japanese[0], japanese[1], japanese[2]}}) {
        retitle(titles);
        EXPECT_EQ(host->geometry(), maximized) << titles[0];
        EXPECT_EQ(menuBar->height(), before);
        EXPECT_EQ(host->content()->geometry().top(), menuBar->geometry().bottom() + 1);
        EXPECT_EQ(host->content()->geometry().bottom(), host->height() - 1);
        EXPECT_EQ(window->frame().height(), host->content()->height());
    }

    window->setAppearance(Appearance::darkAqua());
    QtBackend::processEvents();
    EXPECT_LT(menuBar->palette().color(QPalette::Window).lightness(), 100);
    EXPECT_GT(menuBar->palette().color(QPalette::WindowText).lightness(), 150);
}

// What an input method composes reaches the field being edited at its caret, as keys do; the
// arrow and Home keys move that caret.
TEST_F(ContentInput, KeysAndWhatAnInputMethodComposesEditTheFieldAtItsCaret) {
    const auto window = Window::make({100, 100, 300, 100});
    auto field = TextField::make({10, 10, 200, 24});
    window->contentView()->addSubview(field);
    window->makeKeyAndOrderFront();
    window->makeFirstResponder(field);
    QtBackend::processEvents();
    WindowHost* host = qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    QWidget* content = host->content();
    const auto press = [&](int key, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(content, &event);
    };
    press(Qt::Key_A, "a");
    press(Qt::Key_B, "b");
    press(Qt::Key_Left);
    QInputMethodEvent composing("にほんご", {});
    QApplication::sendEvent(content, &composing);
    EXPECT_EQ(field->markedText(), "にほんご");
    EXPECT_EQ(field->stringValue(), "ab");
    QInputMethodEvent composed;
    composed.setCommitString("日本語");
    QApplication::sendEvent(content, &composed);
    EXPECT_EQ(field->stringValue(), "a日本語b");
    EXPECT_EQ(field->markedText(), "");
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    press(Qt::Key_End);
    press(Qt::Key_Backspace);
    EXPECT_EQ(field->stringValue(), "日本語");
    const auto ask = [&](Qt::InputMethodQuery what) {
        QInputMethodQueryEvent query(what);
        QApplication::sendEvent(content, &query);
        return query.value(what);
    };
    EXPECT_TRUE(ask(Qt::ImEnabled).toBool()) << "input methods are let in";
    // The field spans 10 to 210 across and 66 to 90 down the 100-pixel content.
    const QRectF atEnd = ask(Qt::ImCursorRectangle).toRectF();
    EXPECT_GT(atEnd.left(), 20);
    EXPECT_LT(atEnd.right(), 210);
    EXPECT_GE(atEnd.top(), 66);
    EXPECT_LE(atEnd.bottom(), 90);
    press(Qt::Key_Home);
    EXPECT_EQ(ask(Qt::ImCursorRectangle).toRectF().left(), 12) << "the candidates follow the caret";
}

// Without a portal, the GTK settings decide, and a change of them changes the look at once: a
// settings file made while the application runs too, in a folder made meanwhile.
TEST_F(ContentInput, TheLookFollowsTheGtkSettingsLiveAndTheVariableOverridesThem) {
    testsupport::TempDir dir;
    testsupport::RedirectedPlaces places(dir.path());
    ::unsetenv(DesktopLook::environmentVariable);
    ::unsetenv("GTK_THEME");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    std::filesystem::create_directories(Locations::preferences());
    DesktopAppearance::follow();
    EXPECT_FALSE(Appearance::system().isDark()) << "no settings say Light";
    const auto becomes = [](bool dark) {
        return DispatchQueue::pumpMainUntil(
            [dark] {
                QtBackend::processEvents();
                return Appearance::system().isDark() == dark;
            },
            std::chrono::seconds(5));
    };
    const std::string folder = Locations::preferences() + "/gtk-3.0";
    std::filesystem::create_directories(folder);
    const std::string settings = folder + "/settings.ini";
    std::ofstream(settings) << "[Settings]\ngtk-theme-name=Adwaita-dark\n";
    EXPECT_TRUE(becomes(true)) << "a settings file made meanwhile was noticed";

    // An editor writes a new file and renames it over the old one; then it is rewritten in place,
    // again and again: each change is followed, none missed.
    std::ofstream(settings + ".new") << "[Settings]\ngtk-theme-name=Adwaita\n";
    std::filesystem::rename(settings + ".new", settings);
    EXPECT_TRUE(becomes(false)) << "the replaced file was followed";
    for (int round = 0; round < 10; ++round) {
        const bool dark = round % 2 == 0;
        {
            std::ofstream rewrite(settings, std::ios::trunc);
            rewrite << "[Settings]\n" << std::flush;
            rewrite << (dark ? "gtk-theme-name=Adwaita-dark\n" : "gtk-theme-name=Adwaita\n");
        }
        EXPECT_TRUE(becomes(dark)) << "rewrite " << round << " was missed";
    }
    std::ofstream(settings + ".new") << "[Settings]\ngtk-application-prefer-dark-theme=1\n";
    std::filesystem::rename(settings + ".new", settings);
    EXPECT_TRUE(becomes(true)) << "the replaced file was followed";

    ::setenv(DesktopLook::environmentVariable, "Dark", 1);
    DesktopAppearance::follow();
    EXPECT_TRUE(Appearance::system().isDark()) << "the variable wins over the desktop";
    ::unsetenv(DesktopLook::environmentVariable);
    DesktopAppearance::stop();
    Appearance::setSystem(Appearance::aqua());
}

using Child = testsupport::ChildProgram;

// Where a portal runs, its colour scheme decides, and its change signal changes the look at once.
TEST_F(ContentInput, TheLookFollowsThePortalsColorSchemeLive) {
    Child bus({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
    const std::string address = bus.line();
    ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string kept = before ? before : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    ::unsetenv(DesktopLook::environmentVariable);
    ::unsetenv("GTK_THEME");
    {
        Child portal({FAKE_PORTAL, "1"});
        ASSERT_EQ(portal.line(), "ready");
        DesktopAppearance::follow();
        EXPECT_TRUE(Appearance::system().isDark()) << "the portal prefers dark";
        portal.say("2\n");
        EXPECT_TRUE(DispatchQueue::pumpMainUntil(
            [] {
                QtBackend::processEvents();
                return !Appearance::system().isDark();
            },
            std::chrono::seconds(5)))
            << "the look followed the portal's change";
        DesktopAppearance::stop();
    }
    kept.empty() ? ::unsetenv("DBUS_SESSION_BUS_ADDRESS") : ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    Appearance::setSystem(Appearance::aqua());
}

}  // namespace

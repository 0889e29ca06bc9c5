/*
 * Drives the platform's model of windows, menus, popovers, status items and the preview panel, and
 * checks it against the Qt objects that stand for it. Control runs both ways: a change to the
 * model is read back from a host widget, and a triggered action, key event, move or focus change
 * made in Qt is read back from the model. The fixture installs the backend once for its tests and
 * resets the shared Application around each, since menus, delegate and windows live there. Where
 * Qt reports a change through events, they have to be processed before the model is read.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <chrono>
#include <fstream>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/PreviewPanel.h"
#include "Platform/AppKit/Qt/PreviewPanelHost.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/QtMenus.h"
#include "Platform/AppKit/Qt/StatusItemHost.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/StatusItem.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/System/SystemLog.h"
#include "tests/Platform/AppKit/Qt/HostOf.h"
#include "tests/Platform/Imaging/MinimalPdf.h"
#include "tests/Support/TempDir.h"

using namespace platform;

namespace {

// Set during static initialisation, so the platform is chosen before the fixture has the backend
// installed; Qt reads the variable when the application object is constructed.
const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

using qttest::hostOf;

// Compares the whole text and gives the first match, or null when no action has that title, so
// callers check the result before using it where a miss is possible.
QAction* actionNamed(const QWidget& menu, const QString& title) {
    for (QAction* action : menu.actions())
        if (action->text() == title) return action;
    return nullptr;
}

class Desktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QtBackend::install(); }
    void SetUp() override { Application::shared().reset(); }
    // The windows are taken from the shared Application, so they are ordered out before it is
    // reset. Events run in between, so what Qt still has queued for them is handled first.
    void TearDown() override {
        for (const auto& window : Application::shared().windows()) window->orderOut();
        QtBackend::processEvents();
        Application::shared().reset();
    }

    // The application's menus, with the language menu ticking the current language.
    std::shared_ptr<Menu> mainMenu() {
        // Four menus go into the bar, but two offer something to choose: File and Settings. Edit
        // is empty, and Window holds just a separator and a hidden item.
        auto bar = Menu::make();
        auto file = Menu::make("File");
        bar->addItem("File")->setSubmenu(file);
        // The action counts in the fixture, so the menu must not be used after the test object is
        // gone. No modifier is given, so "w" takes the default Command mask and becomes Ctrl+W in
        // Qt.
        file->addItem("Close", [this](MenuItem&) { ++closes; }, "w");
        file->addItem(MenuItem::separatorItem());
        file->addItem("Hidden")->isHidden = true;
        auto settings = Menu::make("Settings");
        bar->addItem("Settings")->setSubmenu(settings);
        auto languages = Menu::make("Language");
        settings->addItem("Language")->setSubmenu(languages);
        // Each language's action ticks the chosen item and clears the others. It holds its menu as
        // a raw pointer, because a shared one would make the menu, its items and their actions
        // keep each other alive.
        for (const char* title : {"English", "Deutsch"})
            languages->addItem(title, [list = languages.get()](MenuItem& chosen) {
                for (const auto& item : list->items()) item->state = item.get() == &chosen ? stateOn : stateOff;
            });
        languages->item(0)->state = stateOn;
        bar->addItem("Edit")->setSubmenu(Menu::make("Edit"));
        auto window = Menu::make("Window");
        bar->addItem("Window")->setSubmenu(window);
        window->addItem(MenuItem::separatorItem());
        window->addItem("Hidden")->isHidden = true;
        return bar;
    }
    int closes = 0;
};

TEST_F(Desktop, TitledWindowsShowTheMainMenuAsAMenuBar) {
    Application::shared().setMainMenu(mainMenu());
    const auto window = Window::make({100, 100, 300, 200});
    window->makeKeyAndOrderFront();
    WindowHost* host = hostOf(*window);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->menuBar(), nullptr);

    const auto bar = host->menuBar()->actions();
    ASSERT_EQ(bar.size(), 2) << "menus with nothing to choose are left out";
    EXPECT_EQ(bar[0]->text(), "File");
    QMenu* file = bar[0]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 2) << "the hidden item is left out";
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    QAction* close = actionNamed(*file, "Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->shortcut(), QKeySequence("Ctrl+W"));
    close->trigger();
    EXPECT_EQ(closes, 1);

    // Walks from the bar to Settings, its first item Language, and that item's menu. The path is
    // walked again at each call, so no menu pointer from before refreshMenuBar() is used after it.
    const auto languages = [&] { return host->menuBar()->actions()[1]->menu()->actions()[0]->menu(); };
    EXPECT_TRUE(actionNamed(*languages(), "English")->isChecked());
    EXPECT_FALSE(actionNamed(*languages(), "Deutsch")->isChecked());
    // The trigger changes the state of the model's items; the refresh then brings the ticks of the
    // Qt menu in line with them.
    actionNamed(*languages(), "Deutsch")->trigger();
    host->refreshMenuBar();
    EXPECT_FALSE(actionNamed(*languages(), "English")->isChecked());
    EXPECT_TRUE(actionNamed(*languages(), "Deutsch")->isChecked());

    // The content keeps the window's size below the bar.
    EXPECT_EQ(host->height(), 200 + host->menuBar()->height());
    EXPECT_EQ(window->frame().size, Size(300, 200));

    const auto borderless = Window::make({0, 0, 50, 50}, windowStyleBorderless);
    borderless->orderFront();
    ASSERT_NE(hostOf(*borderless), nullptr);
    EXPECT_EQ(hostOf(*borderless)->menuBar(), nullptr);
    // W is the 23rd letter, so Control+W carries the control character 0x17 as its text. The key
    // is sent straight to the content widget, and the count goes from 1 to 2.
    QKeyEvent controlW(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, QString(QChar(0x17)));
    QApplication::sendEvent(hostOf(*borderless)->content(), &controlW);
    EXPECT_EQ(closes, 2) << "a window without a menu bar still takes the menus' keys";
}

// A sheet's host sits in its window's host as Qt sees it, but the presenter owns both: letting go
// of the window's host first leaves the sheet's to be let go of on its own, once.
TEST_F(Desktop, AWindowsHostLeavesTheSheetsHostItHeldToItsOwner) {
    const auto window = Window::make({100, 100, 300, 200});
    const auto sheet = Window::make({120, 120, 200, 100});
    auto windowHost = std::make_unique<WindowHost>(window);
    auto sheetHost = std::make_unique<WindowHost>(sheet);
    sheetHost->setParent(windowHost.get(), Qt::Dialog);
    // A QObject deletes its children when it is destroyed. Were the sheet's host still a child
    // here, its unique_ptr would be left dangling and the reset below would delete it a second
    // time.
    windowHost.reset();
    EXPECT_EQ(sheetHost->parentWidget(), nullptr);
    EXPECT_EQ(sheetHost->window(), sheet);
    sheetHost.reset();
}

// An upper-case key adds Shift, Command turns into Ctrl and Control into Meta. An empty key and
// one outside ASCII give no shortcut, which the empty sequence stands for.
TEST(QtMenus, KeyEquivalentsBecomeShortcutsWithControlForCommand) {
    struct Case {
        const char* key;
        unsigned modifiers;
        const char* shortcut;
    };
    for (const auto& c : {Case{"q", commandKey, "Ctrl+Q"}, Case{"Q", commandKey, "Ctrl+Shift+Q"},
                          Case{",", commandKey | optionKey, "Ctrl+Alt+,"}, Case{"\r", commandKey, "Ctrl+Return"},
                          Case{"k", controlKey, "Meta+K"}, Case{"", commandKey, ""}, Case{"\xC3\xA9", commandKey, ""}}) {
        MenuItem item("Item", {}, c.key);
        item.keyEquivalentModifierMask = c.modifiers;
        EXPECT_EQ(QtMenus::shortcut(item), QKeySequence(c.shortcut)) << c.shortcut;
    }
    EXPECT_EQ(MenuItem("Quit", {}, "q").keyEquivalentModifierMask, unsigned(commandKey)) << "Command unless told otherwise";
}

// Model frames measure from the bottom left of the primary screen, Qt's from its top left.
TEST_F(Desktop, WindowPositionsFollowTheModelAndTheUser) {
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge that
    // model coordinates start from.
    const int bottom = QGuiApplication::primaryScreen()->geometry().bottom() + 1;
    const auto window = Window::make({40, 60, 200, 100}, windowStyleBorderless);
    window->orderFront();
    WindowHost* host = hostOf(*window);
    ASSERT_NE(host, nullptr);
    // The host's top is the model's top edge measured down from above: 60 + 100 = 160 above the
    // bottom, hence bottom - 160.
    EXPECT_EQ(host->geometry(), QRect(40, bottom - 160, 200, 100));

    window->setFrameOrigin({10, 20});
    EXPECT_EQ(host->geometry(), QRect(10, bottom - 120, 200, 100));

    // The way back: a top 300 above the bottom, less the height of 100, gives the model an origin
    // of y = 200. The model learns of the move from Qt's events, so they are processed first.
    host->move(70, bottom - 300);
    QtBackend::processEvents();
    EXPECT_EQ(window->frame(), Rect(70, 200, 200, 100));
}

// The content's minimum reaches the window manager as the host's minimum (menu bar included), and a
// resize below it on the desktop leaves model and host at the minimum.
TEST_F(Desktop, AWindowsMinimumSizeHoldsOnTheDesktop) {
    // The menus are set before the window is shown, so that its host has a bar whose height counts
    // towards the minimum.
    Application::shared().setMainMenu(mainMenu());
    const auto window = Window::make({100, 100, 500, 400});
    window->setContentMinSize({420, 300});
    window->makeKeyAndOrderFront();
    WindowHost* host = hostOf(*window);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->menuBar(), nullptr);
    const int bar = host->menuBar()->height();
    EXPECT_EQ(host->minimumSize(), QSize(420, 300 + bar));

    // Both sides are too small: 300 is under 420, and 200 is under 300 plus the bar. Model and
    // content end at 420 by 300, without the bar.
    host->resize(300, 200);
    QtBackend::processEvents();
    EXPECT_EQ(window->frame().size, Size(420, 300));
    EXPECT_EQ(host->content()->size(), QSize(420, 300));
}

TEST_F(Desktop, PopoverFloatsBesideItsAnchorAndClosesWhenItLosesTheFocus) {
    const auto main = Window::make({0, 0, 400, 300});
    main->setFrameOrigin({100, 100});
    auto content = std::make_shared<ViewController>();
    content->setView(View::make({0, 0, 120, 80}));
    const auto anchor = View::make({150, 250, 40, 20});
    main->contentView()->addSubview(anchor);
    main->makeKeyAndOrderFront();

    const auto popover = Popover::make();
    popover->behavior = Popover::Behavior::transient;
    popover->contentViewController = content;
    popover->show(anchor->bounds(), anchor, RectEdge::minY);
    WindowHost* host = hostOf(*popover->window());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->windowType(), Qt::Tool);
    EXPECT_TRUE(host->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(host->windowFlags() & Qt::FramelessWindowHint);
    // The anchor spans x from 250 to 290 on the screen, so its middle is 270 and a popover 120
    // wide starts at 210. Its bottom edge is at 100 + 250 = 350, where the popover's top lies: 270
    // + 80.
    EXPECT_EQ(popover->window()->frame(), Rect(210, 270, 120, 80));

    // Focus goes to another window of ours: the model hears it from Qt and the popover closes.
    hostOf(*main)->activateWindow();
    // activateWindow() is a request to the window system, while this changes Qt's own active
    // window directly.
    QApplication::setActiveWindow(hostOf(*main));
    QtBackend::processEvents();
    EXPECT_TRUE(main->isKeyWindow());
    EXPECT_FALSE(popover->isShown());
    // The host is still read after the popover has closed, so closing has to hide it and not
    // delete it on the spot.
    EXPECT_FALSE(host->isVisible());
}

TEST_F(Desktop, StatusItemBecomesATrayIconWhoseClickAndMenuReachTheModel) {
    class DockDelegate : public ApplicationDelegate {
    public:
        std::shared_ptr<Menu> dock = Menu::make("Dock");
        std::shared_ptr<Menu> applicationDockMenu() override { return dock; }
    };
    auto delegate = std::make_shared<DockDelegate>();
    int opened = 0;
    delegate->dock->addItem("Open", [&](MenuItem&) { ++opened; });
    Application::shared().setDelegate(delegate);

    // Capturing starts before the first status item is made, or the line about the missing tray
    // would go unrecorded.
    SystemLog::Capture log;
    const auto item = StatusBar::system().statusItem(30);
    int clicks = 0;
    item->button()->action = [&](Control&) { ++clicks; };
    // The drawing paints nothing; an image with a size is enough for the icon not to be null.
    item->button()->setImage(Image::withDrawing({22, 22}, [](GraphicsContext&, Rect) {}));
    // Offscreen there is no tray: the item stays a model object, and the log says so once.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_EQ(StatusItemHost::hostFor(*item), nullptr);
    // A second item shows that the message is not repeated: two items, one line.
    const auto second = StatusBar::system().statusItem(30);
    std::size_t told = 0;
    for (const auto& line : log.lines()) told += line.find("no system tray") != std::string::npos;
    EXPECT_EQ(told, 1u);

    // Where there is one, the icon shows the button's image, a click sends its action, and the
    // context menu is the dock menu.
    StatusItemHost host(item);
    EXPECT_FALSE(host.tray().icon().isNull());
    // With no tray to click, the signal is emitted by hand. Trigger counts as a click; Context,
    // below, leaves the count at 1.
    emit host.tray().activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(clicks, 1);
    emit host.tray().activated(QSystemTrayIcon::Context);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(host.tray().contextMenu(), &host.contextMenu());
    QAction* open = actionNamed(host.contextMenu(), "Open");
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_EQ(opened, 1);

    // The item's own menu wins over the dock menu.
    item->menu = Menu::make();
    item->menu->addItem("Own", [](MenuItem&) {});
    // The menu was given to the item after the host was built, so the host is synced before its
    // context menu is read.
    host.sync();
    EXPECT_NE(actionNamed(host.contextMenu(), "Own"), nullptr);
    EXPECT_EQ(actionNamed(host.contextMenu(), "Open"), nullptr);

    // The status bar is shared and outlasts the test, while the button's action refers to a local
    // counter, so both items are taken out again.
    StatusBar::system().removeStatusItem(item);
    StatusBar::system().removeStatusItem(second);
}

// Serves file paths as preview items. The index is not checked, so it must lie from 0 to
// numberOfPreviewItems() - 1.
class Files : public PreviewPanelDataSource {
public:
    std::vector<std::string> paths;
    long numberOfPreviewItems() override { return long(paths.size()); }
    URL previewItem(long index) override { return URL::fileURLWithPath(paths[std::size_t(index)]); }
};

TEST_F(Desktop, PreviewPanelShowsPicturesDocumentsTextAndOtherwiseTheIcon) {
    testsupport::TempDir dir;
    const std::string picture = dir.path() + "/dot.png", notes = dir.path() + "/notes.txt", data = dir.path() + "/blob.bin";
    const std::string document = dir.path() + "/letter.pdf", unnamedText = dir.path() + "/README";
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(QString::fromStdString(picture)));
    // Each temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the panel reads it.
    std::ofstream(notes) << "first line\nsecond line\n";
    // The length is given because the data begins with a zero byte, which would otherwise end the
    // string at once.
    std::ofstream(data, std::ios::binary) << std::string("\x00\x01\x02\xff\xfe", 5);
    std::ofstream(document, std::ios::binary) << imagingtest::minimalPdf();
    std::ofstream(unnamedText) << "no name tells this is text\n";

    auto files = std::make_shared<Files>();
    // The indexes used below follow this order, from 0 for the picture to 4 for the text without
    // an extension.
    files->paths = {picture, notes, data, document, unnamedText};
    auto& panel = PreviewPanel::shared();
    panel.setDataSource(files);
    panel.currentPreviewItemIndex = 0;
    panel.makeKeyAndOrderFront();
    PreviewPanelHost* host = PreviewPanelHost::shared();
    ASSERT_NE(host, nullptr);
    // What the panel settles on once the file is read, off the main thread.
    const auto settled = [&] {
        // Pumps the main queue, so that a result read on another thread can arrive. If none comes
        // within the limit, the state is still reading and the caller's expectation fails instead
        // of the test hanging.
        DispatchQueue::pumpMainUntil([&] { return host->shows() != PreviewPanelHost::Shows::reading; },
                                     std::chrono::seconds(30));
        return host->shows();
    };
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->geometry(), toQtScreen(panel.frame())) << "where the panel is placed";
    EXPECT_EQ(settled(), PreviewPanelHost::Shows::image);
    EXPECT_EQ(host->windowTitle(), "dot.png");

    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(host, &right);
    EXPECT_EQ(panel.currentPreviewItemIndex, 1);
    EXPECT_EQ(settled(), PreviewPanelHost::Shows::text);
    EXPECT_EQ(host->shownText(), "first line\nsecond line\n");

    panel.setCurrentPreviewItemIndex(2);
    EXPECT_EQ(settled(), PreviewPanelHost::Shows::icon);
    EXPECT_EQ(host->shownName(), "blob.bin");
    panel.setCurrentPreviewItemIndex(3);
    // Checked before settled() pumps the main queue, while the result cannot have been taken in
    // yet.
    EXPECT_EQ(host->shows(), PreviewPanelHost::Shows::reading) << "the document is not rendered on the main thread";
    EXPECT_EQ(host->shownName(), "letter.pdf") << "its icon and name meanwhile";
    EXPECT_EQ(settled(), PreviewPanelHost::Shows::image) << "a document's first page";
    // Five items end at index 4, so 7 is brought back to the last one.
    panel.setCurrentPreviewItemIndex(7);
    EXPECT_EQ(panel.currentPreviewItemIndex, 4) << "kept inside the items";
    EXPECT_EQ(settled(), PreviewPanelHost::Shows::text) << "told by its contents, not its name";

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(host, &escape);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(host->isVisible());
    // The panel is shared and outlasts the test, so it lets go of a source whose files vanish with
    // the temporary folder.
    panel.setDataSource(nullptr);
}

}  // namespace

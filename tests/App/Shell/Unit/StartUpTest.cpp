/*
 * Drives AppDelegate through start-up, opened files, service requests, reopening and the menus,
 * and checks which windows, menu items and settings result. Most tests build a delegate, often
 * with the main menu installed, and then call its methods as the system would. Much of the outcome
 * sits in static state, namely the main window controller, the showMainWindow flag and the paths
 * handed to the archive windows, so the order of calls and the resets between rounds matter.
 * Browser launches and usage events arrive asynchronously and are waited for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "App/Alternate/FileTools/FileToolsScenes.h"
#include "App/Screens/Archive/ArchiveScenes.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/Shell/Start/MainMenu.h"
#include "App/UI/Analytics/AnalyticsEvent.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/EventSimulator.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/StatusItem.h"
#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora {
namespace {

class StartUpTest : public test::ShellFixture {
protected:
    // ShellFixture is constructed before this body runs, so trash() is asked only after its
    // set-up. The folder made here is the one the delegate's trash watcher is expected to point
    // at.
    StartUpTest() { std::filesystem::create_directories(platform::Locations::trash() + "/files"); }
    // Program replacements are process-wide. Undoing them in the destructor also covers a test
    // that stops early at a failed ASSERT.
    ~StartUpTest() override { platform::ProgramPaths::restoreAll(); }

    // The menu is installed before start-up runs because start-up changes its items: it ticks the
    // language and hides one of the help entries. The caller receives the delegate so that it can
    // go on driving the same one.
    std::shared_ptr<AppDelegate> launch(const std::string& company, const std::string& product = "LumivexPro") {
        auto delegate = std::make_shared<AppDelegate>(company, product);
        platform::Application::shared().setMainMenu(MainMenu::make(delegate));
        delegate->applicationDidFinishLaunching();
        return delegate;
    }

    // Menus are found by position and looked up afresh in the installed main menu on each call, so
    // a reordering of MainMenu has to be followed here.
    static std::shared_ptr<platform::Menu> submenu(std::size_t index) {
        return platform::Application::shared().mainMenu()->item(index)->submenu();
    }
    static std::shared_ptr<platform::Menu> languageMenu() { return submenu(2)->item(0)->submenu(); }

    // A stand-in for the browser launcher that notes each address it is given.
    std::string fakeBrowser() {
        const auto log = ui.root() + "/opened.txt";
        const auto script = ui.root() + "/xdg-open";
        // The script appends instead of overwriting, so an address opened twice would show up as
        // two lines.
        std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> '" << log << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        platform::ProgramPaths::replace("xdg-open", script);
        return log;
    }
    // Reads the file again on each poll until it has at least count lines. After five seconds it
    // returns whatever is there, so a missing line appears as a failed comparison in the caller
    // and not as a hang.
    static std::vector<std::string> linesOf(const std::string& path, std::size_t count) {
        std::vector<std::string> lines;
        platform::DispatchQueue::pumpMainUntil(
            [&] {
                // Each poll reads from the top of the file, so lines kept from the previous poll
                // would appear twice.
                lines.clear();
                std::ifstream file(path);
                for (std::string line; std::getline(file, line);) lines.push_back(line);
                return lines.size() >= count;
            },
            std::chrono::seconds(5));
        return lines;
    }
};

TEST_F(StartUpTest, BrandChoosesSkinAndTheLumivexProductAloneStopsTheTrashWatcher) {
    struct Case {
        std::string company, product;
        bool mainWindow, watching;
    };
    // A main window appears only for the standard skin. The watcher is off only where that skin
    // meets the shorter product name; the same product under an alternate or unknown brand keeps
    // watching.
    for (const auto& c : std::vector<Case>{{"quillfen", "Lumivex", true, false},
                                           {"quillfen", "LumivexPro", true, true},
                                           {"ostrellevelmora", "Lumivex", true, false},
                                           {"tarnwell", "Lumivex", false, true},
                                           {"acme", "Lumivex", false, true}}) {
        SCOPED_TRACE(c.company + "/" + c.product);
        // The controller is static and would outlive its row, so without this the later rows that
        // expect no main window would find the one made by an earlier row.
        RootMainWindowController::rootMainWindowController.reset();
        platform::Application::shared().reset();
        const auto delegate = launch(c.company, c.product);
        const auto& main = RootMainWindowController::rootMainWindowController;
        ASSERT_EQ(main != nullptr, c.mainWindow);
        if (main) {
            EXPECT_TRUE(main->window()->isVisible());
            EXPECT_EQ(main->window()->title(), "Lumivex");
        }
        EXPECT_EQ(delegate->trashMon->isWatching(), c.watching);
        EXPECT_EQ(delegate->trashMon->trash(), platform::Locations::trash() + "/files");
        // Whatever the skin: status item, popover and language tick are set up.
        EXPECT_NE(delegate->statusItem->button()->image(), nullptr);
        EXPECT_NE(delegate->popover->contentViewController, nullptr);
        ASSERT_NE(delegate->lastMenuItem, nullptr);
        EXPECT_EQ(delegate->lastMenuItem->state, platform::stateOn);
        EXPECT_TRUE(delegate->dockMenu->items().empty());
    }
}

TEST_F(StartUpTest, AlternateBrandsSwapTheHelpEntriesAndSurviveTheirMissingWindow) {
    // Items 2 and 3 of this menu are a pair of which one is shown: an alternate brand hides 2 and
    // shows 3, a standard brand does the reverse.
    launch("velmora");
    EXPECT_TRUE(submenu(5)->item(2)->isHidden);
    EXPECT_FALSE(submenu(5)->item(3)->isHidden);
    EXPECT_EQ(RootMainWindowController::rootMainWindowController, nullptr);
    platform::Application::shared().reset();
    launch("quillfen");
    EXPECT_FALSE(submenu(5)->item(2)->isHidden);
    EXPECT_TRUE(submenu(5)->item(3)->isHidden);
}

TEST_F(StartUpTest, FirstLaunchOpensOnlyWebLinksOncePerBrand) {
    // The link's key is the brand followed by "install_link". One brand gets a web address and the
    // other a file address, which must never reach the browser.
    ui.writePlist("SweeporaSetting.plist", platform::PlistValue(platform::PlistValue::Dictionary{
                                               {"quillfeninstall_link", "https://quillfen.example/welcome"},
                                               {"ostrelleinstall_link", "file:///etc/passwd"}}));
    const auto opened = fakeBrowser();
    // Every call uses a new delegate, so the memory of an earlier launch cannot lie in the object.
    // The calls alternate between brands to show that one brand's first launch does not use up the
    // other's.
    AppDelegate("ostrelle", "LumivexPro").checkFirstTimeLaunch();
    AppDelegate("quillfen", "LumivexPro").checkFirstTimeLaunch();
    AppDelegate("quillfen", "LumivexPro").checkFirstTimeLaunch();
    AppDelegate("ostrelle", "LumivexPro").checkFirstTimeLaunch();
    EXPECT_EQ(linesOf(opened, 1), std::vector<std::string>{"https://quillfen.example/welcome"});
    // Four calls leave two events although only one address was opened: the brand whose link is
    // refused still reports its first launch.
    const auto events = usageEvents(2);
    ASSERT_EQ(events.size(), 2u);
    for (const auto& [name, model] : events) {
        EXPECT_EQ(name, "First Launch");
        EXPECT_FALSE(model.empty());
    }
}

TEST_F(StartUpTest, StatusItemTogglesThePopoverAndOutsideClicksCloseIt) {
    const auto delegate = launch("acme");
    // A global event stands for a press that landed outside the application's own windows.
    const auto outsideClick = [] {
        platform::Event event;
        event.type = platform::EventType::leftMouseDown;
        platform::Application::shared().deliverGlobalEvent(event);
    };
    delegate->statusItem->button()->performClick();
    EXPECT_TRUE(delegate->popover->isShown());
    delegate->statusItem->button()->performClick();
    EXPECT_FALSE(delegate->popover->isShown());
    // With the popover already closed, an outside click must leave it closed; it closes and never
    // toggles.
    outsideClick();
    EXPECT_FALSE(delegate->popover->isShown());
    delegate->togglePopover();
    outsideClick();
    EXPECT_FALSE(delegate->popover->isShown());
    // A press in one of our own windows is not an outside click: the popover stays.
    delegate->togglePopover();
    const auto ours = platform::Window::make({0, 0, 300, 200});
    ours->makeKeyAndOrderFront();
    EXPECT_TRUE(delegate->popover->isShown());
}

TEST_F(StartUpTest, OnlyTheFirstArchiveReachesTheArchiveToolAndStartUpSkipsTheMainWindowOnce) {
    std::vector<std::shared_ptr<platform::WindowController>> windows;
    // The factory refers to this test's vector, so it must not run after the test returns. The
    // vector keeps each controller alive and counts how many were made.
    platform::Storyboard::registerScene("proToolKitModel", "DecompressionWindowController", [&windows] {
        windows.push_back(std::make_shared<platform::WindowController>(platform::Window::make({0, 0, 400, 200})));
        return windows.back();
    });
    const auto first = ui.root() + "/first.rar";
    const auto second = ui.root() + "/second.rar";
    const auto notes = ui.root() + "/notes.txt";
    std::ofstream(first) << "x";
    std::ofstream(second) << "y";
    std::ofstream(notes) << "z";
    const auto delegate = std::make_shared<AppDelegate>("quillfen", "LumivexPro");
    // The folder, the missing archive and the text file are passed over, and the first existing
    // archive is taken. The second one is dropped, so a single window opens.
    delegate->openFiles({ui.root(), ui.root() + "/missing.rar", notes, first, second});
    EXPECT_EQ(ExternalWindows::decompressionFiles(), first);
    EXPECT_FALSE(AppDelegate::showMainWindow);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->window()->isVisible());
    // Opening the archive set the flag to false. Start-up sees that, makes no main window and sets
    // the flag back to true, so the skip works for one start only.
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(RootMainWindowController::rootMainWindowController, nullptr);
    EXPECT_TRUE(AppDelegate::showMainWindow);

    // Nothing to extract once running: the main window stands in, so a window is always shown.
    ExternalWindows::decompressionFiles().reset();
    delegate->openFiles({ui.root(), ui.root() + "/missing.rar", notes});
    EXPECT_FALSE(ExternalWindows::decompressionFiles());
    EXPECT_TRUE(AppDelegate::showMainWindow);
    ASSERT_NE(RootMainWindowController::rootMainWindowController, nullptr);
    EXPECT_TRUE(RootMainWindowController::rootMainWindowController->window()->isVisible());
}

// Started by opening an archive on a dark desktop, either skin's extraction window, the first one
// shown, gives the look.
TEST_F(StartUpTest, AStartThatOpensAnArchiveTakesItsLookFromTheExtractionWindow) {
    const auto archive = ui.root() + "/first.rar";
    std::ofstream(archive) << "x";
    for (const char* company : {"quillfen", "velmora"}) {
        // Both brands run in one process, so the state is reset to keep the second from passing on
        // a look the first had chosen.
        resetProcessState();
        platform::Appearance::setSystem(platform::Appearance::darkAqua());
        ArchiveScenes::registerAll();
        FileToolsScenes::registerAll();
        const auto delegate = std::make_shared<AppDelegate>(company, "LumivexPro");
        // Start-up is never finished here, so no main window can have supplied the look; only the
        // extraction window can.
        delegate->openFiles({archive});
        EXPECT_EQ(UIInfo::colorModel(), "Dark") << company;
        for (const auto& shown : platform::Application::shared().windows()) shown->close();
    }
}

TEST_F(StartUpTest, WithoutTheArchiveWindowAnOpenedFileLeavesTheMainWindowShown) {
    const auto archive = ui.root() + "/first.rar";
    std::ofstream(archive) << "x";
    const auto delegate = std::make_shared<AppDelegate>("quillfen", "LumivexPro");
    // No extraction scene is registered in this test, so no archive window can open. The flag must
    // then stay true, or start-up would end with no window at all.
    delegate->openFiles({archive});
    EXPECT_TRUE(AppDelegate::showMainWindow);
    delegate->applicationDidFinishLaunching();
    ASSERT_NE(RootMainWindowController::rootMainWindowController, nullptr);
    const auto window = RootMainWindowController::rootMainWindowController->window();
    EXPECT_TRUE(window->isVisible());

    // Hides the window without dropping its controller, so the next call has to show this same
    // window again.
    window->orderOut();
    delegate->openFiles({archive});
    EXPECT_TRUE(window->isVisible()) << "a file opened later brings the main window back";
    EXPECT_TRUE(AppDelegate::showMainWindow);
}

TEST_F(StartUpTest, ServiceRequestsOpenACompressWindowForTheFirstItemOnceTheProviderIsRegistered) {
    std::vector<std::shared_ptr<platform::WindowController>> windows;
    platform::Storyboard::registerScene("proToolKitModel", "CompressWindowContoller", [&windows] {
        windows.push_back(std::make_shared<platform::WindowController>(platform::Window::make({0, 0, 400, 200})));
        return windows.back();
    });
    const auto delegate = std::make_shared<AppDelegate>("quillfen", "LumivexPro");
    // The same request is refused before start-up and accepted after it, so the result depends on
    // the provider and not on the path.
    EXPECT_FALSE(delegate->performService("CreateRAR", {"/data/Docs"})) << "no provider before start-up";
    delegate->applicationDidFinishLaunching();
    EXPECT_FALSE(delegate->performService("Shred", {"/data/Docs"}));
    // A known service with nothing selected counts as handled, yet opens no window, stores no path
    // and leaves the flag alone. An unknown service returns false.
    EXPECT_TRUE(delegate->performService("CreateRAR", {}));
    EXPECT_TRUE(windows.empty());
    EXPECT_FALSE(ExternalWindows::compressFiles());
    EXPECT_TRUE(AppDelegate::showMainWindow);

    // Of two items only the first is passed on. Each request replaces the stored path, so the next
    // one leaves "/data/report.pdf" there.
    EXPECT_TRUE(delegate->performService("CreateRAR", {"/data/Docs", "/data/report.pdf"}));
    EXPECT_EQ(ExternalWindows::compressFiles(), "/data/Docs");
    EXPECT_FALSE(AppDelegate::showMainWindow);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->window()->isVisible());
    EXPECT_TRUE(delegate->performService("CreateRAR", {"/data/report.pdf"}));
    EXPECT_EQ(ExternalWindows::compressFiles(), "/data/report.pdf");
    EXPECT_EQ(windows.size(), 2u) << "every request opens a window of its own";
}

TEST_F(StartUpTest, TheAlternateSkinOpensItsOwnArchiveWindowsForOpenedFilesAndServiceRequests) {
    std::vector<std::string> made;
    // The identifier is captured by value because the loop variable is gone by the time the
    // factory runs. The list of made windows is captured by reference so that both factories add
    // to it.
    for (const std::string identifier : {"VelmoraDecompressionWindowController", "VelmoraCompressWindowContoller"})
        platform::Storyboard::registerScene("velmoraproToolKitModel", identifier, [&made, identifier] {
            made.push_back(identifier);
            return std::make_shared<platform::WindowController>(platform::Window::make({0, 0, 400, 200}));
        });
    const auto archive = ui.root() + "/first.rar";
    std::ofstream(archive) << "x";
    const auto delegate = launch("velmora");
    delegate->openFiles({archive});
    // A folder is accepted for compressing, whereas openFiles passes folders over.
    EXPECT_TRUE(delegate->performService("CreateRAR", {ui.root()}));
    // The order is checked too: the opened file comes first, then the service request, with one
    // window for each.
    EXPECT_THAT(made, testing::ElementsAre("VelmoraDecompressionWindowController", "VelmoraCompressWindowContoller"));
}

TEST_F(StartUpTest, EachFinderSettingsWindowIsMadeOnceAndReshownCentred) {
    std::map<std::string, int> made;
    for (const std::string identifier : {"DuplicateConfigureWindowController", "SimilarConfigureWindowController"})
        platform::Storyboard::registerScene("Main", identifier, [&made, identifier] {
            ++made[identifier];
            return std::make_shared<platform::WindowController>(platform::Window::make({0, 0, 300, 200}));
        });
    const auto delegate = launch("quillfen");
    delegate->duplicateConfigureAction();
    // The action makes its window key, which is how the test gets hold of it without asking the
    // delegate.
    const auto settings = platform::Application::shared().keyWindow();
    ASSERT_NE(settings, nullptr);
    const auto centred = settings->frame().origin;
    // Moved to the corner before closing, so that a second showing which forgot to centre the
    // window would leave it at 0, 0.
    settings->setFrameOrigin({0, 0});
    settings->close();
    delegate->duplicateConfigureAction();
    EXPECT_EQ(made["DuplicateConfigureWindowController"], 1);
    EXPECT_EQ(platform::Application::shared().keyWindow(), settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->frame().origin, centred);
    // The other settings window has a controller of its own, so it becomes key instead of the
    // first one being shown again.
    delegate->similarConfigureAction();
    EXPECT_EQ(made["SimilarConfigureWindowController"], 1);
    EXPECT_NE(platform::Application::shared().keyWindow(), settings);
}

TEST_F(StartUpTest, ReopenBringsBackTheSameMainWindow) {
    const auto delegate = launch("quillfen");
    const auto controller = RootMainWindowController::rootMainWindowController;
    controller->window()->close();
    // The argument says whether any window is visible; it is false here because the main window
    // has just been closed.
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
    EXPECT_EQ(RootMainWindowController::rootMainWindowController, controller);
    EXPECT_TRUE(controller->window()->isVisible());
    EXPECT_TRUE(controller->window()->isKeyWindow());
    const auto windows = platform::Application::shared().windows();
    // Counting by identifier catches a second main window that was made and left behind, which the
    // comparison of controllers alone would miss.
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](const auto& window) { return window->identifier == "RootMainWindowController"; }),
              1);
}

TEST_F(StartUpTest, AlternateReopenAfterOpenedFilesOnlyResetsTheFlag) {
    const auto delegate = launch("tarnwell");
    // Set by hand to the value that opening an archive leaves behind. Reopening must put it back
    // to true even though this brand has no main window to show.
    AppDelegate::showMainWindow = false;
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(true));
    EXPECT_TRUE(AppDelegate::showMainWindow);
    // A delegate that was never launched, with an unknown brand, must also answer a reopen without
    // needing any window.
    EXPECT_TRUE(AppDelegate("acme", "Lumivex").applicationShouldHandleReopen(false));
}

TEST_F(StartUpTest, LanguageMenuMovesTheTickSwitchesAndReports) {
    // Stored before launch, since start-up reads it to choose the first ticked item, here the last
    // of six.
    SwitchLanguageService::setUserLanguage("zh-Hant");
    const auto delegate = launch("acme");
    const auto languages = languageMenu();
    ASSERT_EQ(languages->numberOfItems(), 6u);
    EXPECT_EQ(delegate->lastMenuItem, languages->item(5));

    int changes = 0;
    const auto token = SwitchLanguageService::observe([&] { ++changes; });
    // The tick has to leave item 5 as it arrives at item 3, and lastMenuItem follows so that the
    // next choice knows which item to clear. The observer counts one change.
    languages->performActionForItem(3);  // "Français"
    EXPECT_EQ(SwitchLanguageService::getCurrentLanguage(), "fr");
    EXPECT_EQ(languages->item(5)->state, platform::stateOff);
    EXPECT_EQ(languages->item(3)->state, platform::stateOn);
    EXPECT_EQ(delegate->lastMenuItem, languages->item(3));
    EXPECT_EQ(changes, 1);

    // A title the table does not know is ticked but switches nothing.
    platform::MenuItem unknown("Klingon");
    auto foreign = std::make_shared<platform::MenuItem>(unknown);
    // The tick moves before the title proves unknown, so item 3 loses it although French stays the
    // language and no change is announced.
    delegate->languageAction(*foreign);
    EXPECT_EQ(foreign->state, platform::stateOn);
    EXPECT_EQ(languages->item(3)->state, platform::stateOff);
    EXPECT_EQ(SwitchLanguageService::getCurrentLanguage(), "fr");
    EXPECT_EQ(changes, 1);

    // Asks for three events, the first launch and two menu choices, so that filtering starts only
    // once both choices have arrived.
    auto events = usageEvents(3);  // with the first launch's
    std::erase_if(events, [](const auto& event) { return event.first != AnalyticsEvent::languageButton; });
    // The unknown title is reported like any other, although it switched nothing.
    const std::vector<std::pair<std::string, std::string>> expected{
        {AnalyticsEvent::languageButton, AnalyticsEvent::getLanguageButtonName("Français")},
        {AnalyticsEvent::languageButton, AnalyticsEvent::getLanguageButtonName("Klingon")}};
    // The events leave from a concurrent queue, in any order.
    EXPECT_THAT(events, ::testing::UnorderedElementsAreArray(expected));
}

TEST_F(StartUpTest, StartUpTicksTheStoredLanguage) {
    for (const auto& [code, row] :
         std::vector<std::pair<std::string, std::size_t>>{{"es", 2}, {"zh-Hant", 5}, {"en", 0}}) {
        // The language is stored before each launch. The launch installs a new menu, so the
        // expected row is looked up in the current menu and not in the one from the previous
        // round.
        SwitchLanguageService::setUserLanguage(code);
        platform::Application::shared().reset();
        const auto delegate = launch("acme");
        EXPECT_EQ(delegate->lastMenuItem, languageMenu()->item(row)) << code;
    }
}

}  // namespace
}  // namespace sweepora

namespace sweepora {
namespace {

// Returns the first item whose shown title matches exactly, or null if there is none. Titles
// follow the language, so an English title finds its item only while English is in use.
std::shared_ptr<platform::MenuItem> itemTitled(const platform::Menu& menu, const std::string& title) {
    for (const auto& item : menu.items())
        if (item->title == title) return item;
    return nullptr;
}

TEST_F(StartUpTest, EditItemsWorkOnTheFieldBeingEditedAndTheMenusFollowTheLanguage) {
    launch("velmora");
    const auto edit = submenu(3);
    const auto window = submenu(4);
    ASSERT_TRUE(edit && window);
    for (const char* title : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        EXPECT_TRUE(itemTitled(*edit, title)) << title;
    for (const char* title : {"Minimize", "Zoom", "Bring All to Front"})
        EXPECT_TRUE(itemTitled(*window, title)) << title;

    // The Edit items act on whatever is being edited, so the field needs a key window and must be
    // first responder before anything is typed.
    const auto shown = platform::Window::make({0, 0, 300, 200});
    auto field = platform::TextField::make({10, 10, 200, 24});
    shown->contentView()->addSubview(field);
    shown->makeKeyAndOrderFront();
    ASSERT_TRUE(shown->makeFirstResponder(field));
    platform::EventSimulator::type(*shown, "passcode");
    // Cut needs the selection made by Select All. It empties the field and keeps the text for the
    // pastes that follow.
    itemTitled(*edit, "Select All")->performAction();
    itemTitled(*edit, "Cut")->performAction();
    EXPECT_EQ(field->stringValue(), "");
    itemTitled(*edit, "Paste")->performAction();
    // The second paste lands after the first instead of replacing it, giving "passcode" twice.
    // That makes two separate edits for Undo to tell apart.
    itemTitled(*edit, "Paste")->performAction();
    EXPECT_EQ(field->stringValue(), "passcodepasscode");
    // Undo takes back only the last paste, leaving one "passcode", and Redo puts it back.
    itemTitled(*edit, "Undo")->performAction();
    EXPECT_EQ(field->stringValue(), "passcode");
    itemTitled(*edit, "Redo")->performAction();
    EXPECT_EQ(field->stringValue(), "passcodepasscode");

    // Minimize acts on the key window, and Bring All to Front has to restore a miniaturized window
    // as well as raise it.
    itemTitled(*window, "Minimize")->performAction();
    EXPECT_TRUE(shown->isMiniaturized());
    itemTitled(*window, "Bring All to Front")->performAction();
    EXPECT_FALSE(shown->isMiniaturized());
    shown->close();

    // The menu is not installed again after the change: its own titles must switch, both in the
    // menu bar and inside the submenus, and switch back with English.
    SwitchLanguageService::changeLanguage("ja");
    EXPECT_EQ(platform::Application::shared().mainMenu()->item(3)->title, "編集");
    EXPECT_TRUE(itemTitled(*submenu(3), "すべて選択"));
    EXPECT_TRUE(itemTitled(*submenu(4), "しまう"));
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(platform::Application::shared().mainMenu()->item(3)->title, "Edit");
}

}  // namespace
}  // namespace sweepora

/*
 * Starts the application and answers what the desktop and the menus ask of it: reopening, opened
 * files, service requests, language and settings windows. The company name steers most of it, as
 * it selects the skin and forms part of storyboard names and settings keys. Two flags link opened
 * files with launching: launched_ tells whether the main window has had its turn, and
 * showMainWindow lets an archive window take that turn instead. A file opened before launching
 * ends therefore changes what showSkinMainWindow does later.
 */
#include "App/Shell/Start/AppDelegate.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "App/Model/AppModuleService.h"
#include "App/Model/SettingInfo.h"
#include "App/Service/Archive/ArchiveKind.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/Shell/Start/LinkOpener.h"
#include "App/Shell/Start/Skin.h"
#include "App/UI/Analytics/AnalyticsClient.h"
#include "App/UI/Analytics/AnalyticsController.h"
#include "App/UI/Analytics/AnalyticsEvent.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/StatusItem.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/Diagnostics/MachineModel.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

// openFiles clears this when an archive window stands in for the main window. The launch, or a
// reopen in the alternate skin, that finds it false skips the main window once and sets it back to
// true.
bool AppDelegate::showMainWindow = true;

// The rows have to match the language menu in two ways: languageAction finds a row by its exact
// title, and changeLanguage uses the row number as the menu position. A language added here needs
// its menu entry at the same place.
const std::vector<AppDelegate::LanguageRow>& AppDelegate::languageRows() {
    static const std::vector<LanguageRow> rows{{"English", "en"},  {"日本語", "ja"},  {"Español", "es"},
                                               {"Français", "fr"}, {"Deutsch", "de"}, {"繁體中文", "zh-Hant"}};
    return rows;
}

AppDelegate::AppDelegate() : AppDelegate(AppModuleService::companyName(), AppModuleService::fileName()) {}

// The company is read for rarService and then moved into company_. Members are initialised in the
// order of their declaration, so company_ has to stay declared after rarService, or the scenes
// would be looked up with a moved-from name.
AppDelegate::AppDelegate(std::string company, std::string product)
    : statusItem(platform::StatusBar::system().statusItem(30)),
      popover(platform::Popover::make()),
      dockMenu(platform::Menu::make("MyMenu")),
      // The user's own Trash, the desktop's shared one: this system keeps no per-user ~/.Trash, and
      // applications moved there land in its files/ folder.
      trashMon(std::make_unique<FolderEventMonitor>(platform::Locations::trash() + "/files")),
      rarService(std::make_shared<RARService>(archiveWindowScenes(company))),
      company_(std::move(company)),
      product_(std::move(product)) {}

// Gives null when the menu, the item or its submenu is absent; callers test for that and leave the
// menu alone.
std::shared_ptr<platform::Menu> AppDelegate::mainSubmenu(std::size_t index) {
    const auto menu = platform::Application::shared().mainMenu();
    const auto item = menu ? menu->item(index) : nullptr;
    return item ? item->submenu() : nullptr;
}

// The order matters here: analytics starts before the first-launch check, which may log an event,
// and launched_ is set last, so that files opened earlier leave the main window to
// showSkinMainWindow.
void AppDelegate::applicationDidFinishLaunching() {
    AnalyticsClient::shared().start();
    // An empty optional means that there is no main window controller yet; a null pointer inside
    // it means that the controller exists but has no window.
    UIInfo::setAppearanceSources({[]() -> std::optional<std::shared_ptr<platform::Window>> {
        if (!RootMainWindowController::rootMainWindowController) return std::nullopt;
        return RootMainWindowController::rootMainWindowController->window();
    }});
    checkFirstTimeLaunch();
    // File managers list the service from the desktop entry's actions themselves: there is no
    // system menu of services to refresh.
    servicesProvider_ = rarService;
    // The status button and the event monitor belong to this object, so their handlers hold it
    // weakly to avoid a cycle.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    if (const auto button = statusItem->button()) {
        button->setImage(platform::Image::named("Status"));
        button->action = [weak](platform::Control&) {
            if (const auto self = weak.lock()) self->togglePopover();
        };
    }
    popover->contentViewController = SceneLoader::pageOrEmpty("StatusViewController", "StatusViewController");
    // A Wayland desktop tells no program of presses in others, so the monitor below hears nothing
    // there: closing once the focus leaves the application stands in, and a press in one of our own
    // windows still leaves the popover open.
    popover->behavior = platform::Popover::Behavior::semitransient;
    eventMonitor =
        std::make_unique<EventMonitor>(platform::eventMask(platform::EventType::leftMouseDown) |
                                           platform::eventMask(platform::EventType::rightMouseDown),
                                       [weak](const platform::Event*) {
                                           // The monitor runs from launch on, not just while the
                                           // popover is open, so most presses find nothing to
                                           // close.
                                           if (const auto self = weak.lock(); self && self->popover->isShown())
                                               self->closePopover();
                                       });
    eventMonitor->start();
    showSkinMainWindow();
    changeLanguage();
    launched_ = true;
}

void AppDelegate::showSkinMainWindow() {
    switch (skinFor(company_)) {
        case Skin::standard:
            if (showMainWindow)
                RootMainWindowController::showMainWindow();
            else
                showMainWindow = true;
            // For this one product under the standard skin, the Trash folder is no longer watched
            // once launching gets here.
            if (product_ == "Lumivex") trashMon->stopWatchStream();
            break;
        case Skin::alternate:
            // This entry gives way to the one that velmora reveals right below it. Both are found
            // by position alone, so reordering the sixth menu would hide or show the wrong
            // entries.
            if (const auto submenu = mainSubmenu(5); submenu && submenu->item(2)) submenu->item(2)->isHidden = true;
            velmora();
            if (showMainWindow)
                showAlternateMainWindow();
            else
                showMainWindow = true;
            break;
        case Skin::none:
            break;
    }
}

// Raises the controller that ExternalWindows already knows, else makes one from the company's
// storyboard: company "X" uses "XMain". The new controller is not recorded here, so reuse depends
// on what ExternalWindows returns at the next call.
void AppDelegate::showAlternateMainWindow() {
    if (const auto& existing = ExternalWindows::alternateMainWindowController()) {
        existing->showWindow();
        return;
    }
    const auto storyboard = company_ + "Main";
    if (const auto controller =
            SceneLoader::instantiateAs<platform::WindowController>(storyboard, "RootMainWindowController"))
        controller->showWindow();
}

// The key contains the company name, so each brand has its own first launch on the same account.
void AppDelegate::checkFirstTimeLaunch() {
    const auto key = company_ + "NHasLaunchedOnce";
    const auto defaults = platform::UserDefaults::standard();
    if (defaults->boolForKey(key)) return;
    // Stored before the link is opened, so a browser that fails to start does not make the next
    // launch count as the first again.
    defaults->set(key, platform::PlistValue(true));
    LinkOpener::openWebLink(SwitchLanguageService::getLocalString(SettingInfo::valueOf(company_ + "install_link")),
                            [] { std::cout << "successfully opened" << std::endl; });
    AnalyticsClient::shared().logCustomEvent("First Launch", {{"model", platform::machineModel()}});
}

// Accepts the one service name that RARService defines, and only after launching has set the
// provider. True means that the files were handed over, not that an archive was made.
bool AppDelegate::performService(const std::string& name, const std::vector<std::string>& fileNames) {
    if (!servicesProvider_ || name != RARService::createRARService) {
        platform::SystemLog::write(platform::SystemLog::Level::notice, "Service request refused: " + name);
        return false;
    }
    servicesProvider_->CreateRAR(fileNames);
    return true;
}

void AppDelegate::openFiles(const std::vector<std::string>& paths) {
    // Only an existing regular file that is an archive reaches the archive tool; the first one, as it
    // opens one archive.
    std::optional<std::string> archive;
    for (const auto& path : paths) {
        // With an error code the check does not throw: a path that is missing or cannot be read
        // simply counts as no regular file.
        std::error_code error;
        // The file test comes first, so folders never reach archiveKind. Given a folder and then
        // two archives, the loop stops at the first archive and ignores the second.
        if (std::filesystem::is_regular_file(path, error) && archiveKind(path) != ArchiveKind::none) {
            archive = path;
            break;
        }
    }
    if (!archive) {
        // Opening a file never leaves the application without a window: the main window stands in
        // (before launching has finished it shows anyway).
        platform::SystemLog::write(platform::SystemLog::Level::notice, "No archive among the opened paths");
        if (launched_) applicationShouldHandleReopen(false);
        return;
    }
    // Set before the scene is made, so the path is in place before any code of the extraction
    // window runs.
    ExternalWindows::decompressionFiles() = archive;
    const auto scenes = archiveWindowScenes(company_);
    const auto controller = SceneLoader::instantiateAs<platform::WindowController>(scenes.storyboard, scenes.extraction);
    if (!controller) {
        // Opening a file never leaves the application without a window: the main window stands in.
        platform::SystemLog::write(platform::SystemLog::Level::notice, "No archive window; showing the main window");
        if (launched_) applicationShouldHandleReopen(false);
        return;
    }
    // Cleared only now that the controller exists. Done earlier, a failed load during launch would
    // suppress the main window too and leave nothing on screen.
    showMainWindow = false;
    controller->showWindow();
}

// With no window visible, an existing main window is brought forward by its identifier, hidden
// ones included. If there is none, or other windows are visible, the skin's own way of showing it
// follows. openFiles passes false to take the first path.
bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    const Skin skin = skinFor(company_);
    if (skin == Skin::none) return true;
    bool found = false;
    if (!hasVisibleWindows) {
        for (const auto& window : platform::Application::shared().windows()) {
            if (window->identifier != "RootMainWindowController") continue;
            window->makeKeyAndOrderFront();
            found = true;
        }
    }
    if (found) return true;
    if (skin == Skin::standard) {
        RootMainWindowController::showMainWindow();
    } else if (showMainWindow) {
        showAlternateMainWindow();
    } else {
        // Uses up the flag left by openFiles; the next request shows the window.
        showMainWindow = true;
    }
    return true;
}

void AppDelegate::showPopover() {
    if (const auto button = statusItem->button()) popover->show(button->bounds(), button, platform::RectEdge::minY);
}

void AppDelegate::closePopover() { popover->performClose(); }

void AppDelegate::togglePopover() {
    if (popover->isShown())
        closePopover();
    else
        showPopover();
}

// The suffix and the company form a settings key, and the value found there is translated before
// use, so the same menu entry can lead to a different page for each brand and language.
void AppDelegate::openLink(const std::string& suffix) {
    LinkOpener::openWebLink(SwitchLanguageService::getLocalString(SettingInfo::valueOf(company_ + suffix)));
}

void AppDelegate::languageAction(platform::MenuItem& sender) {
    // The old tick goes first and the new one is set at the end, so choosing the ticked language
    // again leaves it ticked.
    if (lastMenuItem) lastMenuItem->state = platform::stateOff;
    lastMenuItem = sender.shared_from_this();
    const auto& rows = languageRows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const LanguageRow& r) { return r.title == sender.title; });
    // A title that matches no row leaves the language as it is.
    if (row != rows.end()) SwitchLanguageService::changeLanguage(row->code);
    sender.state = platform::stateOn;
    AnalyticsController::logEvent(AnalyticsEvent::languageButton, AnalyticsEvent::getLanguageButtonName(sender.title));
}

// Changes no language: it ticks the menu entry of the current one. Code "de" is row 4, so item 4
// of the submenu gets the tick; a code without a row ticks nothing.
void AppDelegate::changeLanguage() {
    const auto code = SwitchLanguageService::getCurrentLanguage();
    const auto settings = mainSubmenu(2);
    const auto language = settings && settings->item(0) ? settings->item(0)->submenu() : nullptr;
    if (!language) return;
    const auto& rows = languageRows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].code != code) continue;
        if (const auto entry = language->item(row)) {
            entry->state = platform::stateOn;
            // Remembered so that the first choice made by the user can remove this tick.
            lastMenuItem = entry;
        }
        return;
    }
}

// Keeps one controller per scene identifier and does not drop it here when its window closes, so
// asking again brings the same window back to the front and centre.
void AppDelegate::showSettingsWindow(const std::string& identifier) {
    if (const auto found = settingsWindows_.find(identifier); found != settingsWindows_.end()) {
        // Raising the window is what asks the desktop for the focus: there is no activating the
        // application apart from one of its windows.
        if (const auto window = found->second->window()) {
            window->makeKeyAndOrderFront();
            window->center();
        }
        return;
    }
    const auto controller = SceneLoader::instantiateAs<platform::WindowController>("Main", identifier);
    // A failed load is not stored, so the next request tries again.
    if (!controller) return;
    settingsWindows_[identifier] = controller;
    if (const auto window = controller->window()) {
        window->center();
        window->makeKeyAndOrderFront();
    }
}

// Reveals the entry next to the one that showSkinMainWindow hides for the alternate skin.
void AppDelegate::velmora() {
    if (const auto submenu = mainSubmenu(5); submenu && submenu->item(3)) submenu->item(3)->isHidden = false;
}

}  // namespace sweepora

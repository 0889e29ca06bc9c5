#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Service/Uninstaller/FolderEventMonitor.h"
#include "App/Shell/Start/EventMonitor.h"
#include "App/Shell/Start/RARService.h"
#include "Platform/AppKit/Application.h"

namespace platform {
class Menu;
class MenuItem;
class Popover;
class StatusItem;
class WindowController;
}  // namespace platform

namespace sweepora {

// The application's delegate: the status item with its popover, the dock menu, the Trash watcher,
// the start-up sequence that chooses the skin from the brand key, reopening, opened files, the web
// links and the language menu of the main menu.
class AppDelegate : public platform::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
public:
    // Whether start-up (and the alternate skin's reopen) shows the main window; false after a
    // window of its own was shown for opened files, true again once skipped.
    static bool showMainWindow;

    // Language menu rows: title as the menu shows it and the language code.
    struct LanguageRow {
        std::string title;
        std::string code;
    };
    static const std::vector<LanguageRow>& languageRows();

    // The brand and product keys of the main bundle.
    AppDelegate();
    AppDelegate(std::string company, std::string product);

    const std::shared_ptr<platform::StatusItem> statusItem;
    const std::shared_ptr<platform::Popover> popover;
    std::unique_ptr<EventMonitor> eventMonitor;
    std::shared_ptr<platform::Menu> dockMenu;
    std::shared_ptr<platform::MenuItem> lastMenuItem;
    const std::unique_ptr<FolderEventMonitor> trashMon;
    const std::shared_ptr<RARService> rarService;

    void applicationDidFinishLaunching() override;
    // The first regular file that is an archive goes to the archive window; the main window shows
    // when there is none or while that scene is not registered.
    void openFiles(const std::vector<std::string>& paths) override;
    void checkFirstTimeLaunch();
    // A service request from the file manager; refused (false) before start-up registered the
    // provider, or for a service it does not offer.
    bool performService(const std::string& name, const std::vector<std::string>& fileNames);
    std::shared_ptr<platform::Menu> applicationDockMenu() override { return dockMenu; }
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;

    void showPopover();
    void closePopover();
    void togglePopover();

    void supportAction() { openLink("support_link"); }
    void homeAction() { openLink("home_link"); }
    void productAction() { openLink("product_link"); }
    void helpAction() { openLink("help_link"); }
    void feedbackAction() { openLink("feedback_link"); }
    void fackbookAction() { openLink("facebook_link"); }

    void languageAction(platform::MenuItem& sender);
    void changeLanguage();
    void duplicateConfigureAction() { showSettingsWindow("DuplicateConfigureWindowController"); }
    void similarConfigureAction() { showSettingsWindow("SimilarConfigureWindowController"); }
    void velmora();

private:
    void showSkinMainWindow();
    void showAlternateMainWindow();
    void openLink(const std::string& suffix);
    void showSettingsWindow(const std::string& identifier);
    // The submenu of item `index` of the main menu, when there is one.
    static std::shared_ptr<platform::Menu> mainSubmenu(std::size_t index);

    const std::string company_;
    const std::string product_;
    // The finders' settings windows made so far, by scene, each shown again rather than made anew.
    // Kept here rather than read from the windows' own classes: those lie in the clean screens,
    // which are built on this shell.
    std::map<std::string, std::shared_ptr<platform::WindowController>> settingsWindows_;
    std::shared_ptr<RARService> servicesProvider_;
    bool launched_ = false;
};

}  // namespace sweepora

#include "App/Shell/Start/MainMenu.h"

#include "App/Model/AppModuleService.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace sweepora::MainMenu {

namespace {

// An item whose title is the localised `english`, which it keeps to be localised again.
std::shared_ptr<platform::MenuItem> add(platform::Menu& menu, const std::string& english,
                                        platform::MenuItem::Action action = {}, std::string key = {}) {
    auto item = menu.addItem(SwitchLanguageService::getLocalString(english), std::move(action), std::move(key));
    item->identifier = english;
    return item;
}

std::shared_ptr<platform::Menu> submenu(platform::Menu& bar, const std::string& title) {
    auto item = add(bar, title);
    auto menu = platform::Menu::make(item->title);
    item->setSubmenu(menu);
    return menu;
}

void localize(platform::Menu& menu) {
    for (const auto& item : menu.items()) {
        if (!item->identifier.empty()) item->title = SwitchLanguageService::getLocalString(item->identifier);
        if (const auto sub = item->submenu()) {
            sub->title = item->title;
            localize(*sub);
        }
    }
}

// The standard edit actions go to the text field being edited in the key window.
platform::MenuItem::Action onField(void (platform::TextField::*edit)()) {
    return [edit](platform::MenuItem&) {
        const auto window = platform::Application::shared().keyWindow();
        if (const auto field = std::dynamic_pointer_cast<platform::TextField>(window ? window->firstResponder() : nullptr))
            ((*field).*edit)();
    };
}

platform::MenuItem::Action onKeyWindow(void (platform::Window::*act)()) {
    return [act](platform::MenuItem&) {
        if (const auto window = platform::Application::shared().keyWindow()) ((*window).*act)();
    };
}

void addEditItems(platform::Menu& edit) {
    add(edit, "Undo", onField(&platform::TextField::undo), "z");
    add(edit, "Redo", onField(&platform::TextField::redo), "Z");
    edit.addItem(platform::MenuItem::separatorItem());
    add(edit, "Cut", onField(&platform::TextField::cut), "x");
    add(edit, "Copy", onField(&platform::TextField::copy), "c");
    add(edit, "Paste", onField(&platform::TextField::paste), "v");
    add(edit, "Delete", onField(&platform::TextField::deleteSelection));
    add(edit, "Select All", onField(&platform::TextField::selectAll), "a");
}

void addWindowItems(platform::Menu& window) {
    add(window, "Minimize", onKeyWindow(&platform::Window::miniaturize), "m");
    add(window, "Zoom", onKeyWindow(&platform::Window::zoom));
    window.addItem(platform::MenuItem::separatorItem());
    add(window, "Bring All to Front", [](platform::MenuItem&) {
        const auto key = platform::Application::shared().keyWindow();
        for (const auto& shown : platform::Application::shared().windows())
            if (shown->isVisible() && shown != key) shown->orderFront();
        if (key) key->orderFront();
    });
}

}  // namespace

std::shared_ptr<platform::Menu> make(const std::shared_ptr<AppDelegate>& delegate) {
    std::weak_ptr<AppDelegate> weak = delegate;
    const auto send = [weak](void (AppDelegate::*action)()) {
        return [weak, action](platform::MenuItem&) {
            if (const auto self = weak.lock()) ((*self).*action)();
        };
    };
    auto bar = platform::Menu::make();
    auto appItem = bar->addItem(AppModuleService::fileName());
    auto app = platform::Menu::make(appItem->title);
    appItem->setSubmenu(app);
    add(
        *app, "Quit", [](platform::MenuItem&) { platform::Application::shared().terminate(); }, "q");

    auto file = submenu(*bar, "File");
    add(
        *file, "Close",
        [](platform::MenuItem&) {
            if (const auto window = platform::Application::shared().keyWindow()) window->performClose();
        },
        "w");

    auto settings = submenu(*bar, "Settings");
    auto languageItem = add(*settings, "Language");
    auto languages = platform::Menu::make(languageItem->title);
    languageItem->setSubmenu(languages);
    for (const auto& row : AppDelegate::languageRows())
        languages->addItem(row.title, [weak](platform::MenuItem& sender) {
            if (const auto self = weak.lock()) self->languageAction(sender);
        });
    add(*settings, "Duplicate Finder Settings", send(&AppDelegate::duplicateConfigureAction));
    add(*settings, "Similar Photo Settings", send(&AppDelegate::similarConfigureAction));

    addEditItems(*submenu(*bar, "Edit"));
    addWindowItems(*submenu(*bar, "Window"));

    auto help = submenu(*bar, "Help");
    add(*help, "Help", send(&AppDelegate::helpAction));
    add(*help, "Support", send(&AppDelegate::supportAction));
    add(*help, "Home Page", send(&AppDelegate::homeAction));
    add(*help, "Product Page", send(&AppDelegate::productAction))->isHidden = true;
    add(*help, "Feedback", send(&AppDelegate::feedbackAction));
    add(*help, "Social Page", send(&AppDelegate::fackbookAction));

    // Titles follow a change of language at once.
    static std::unique_ptr<platform::NotificationCenter::Token> languageChanges;
    languageChanges = platform::NotificationCenter::defaultCenter().addObserver(
        SwitchLanguageService::changeLanguageNotification(), nullptr,
        [weakBar = std::weak_ptr(bar)](const platform::Notification&) {
            if (const auto menu = weakBar.lock()) {
                localize(*menu);
                platform::RenderInvalidation::markDirty();
            }
        });
    return bar;
}

}  // namespace sweepora::MainMenu

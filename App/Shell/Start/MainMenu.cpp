#include "App/Shell/Start/MainMenu.h"

#include "App/Model/AppModuleService.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::MainMenu {

namespace {

std::shared_ptr<platform::Menu> submenu(platform::Menu& bar, const std::string& title) {
    auto item = bar.addItem(SwitchLanguageService::getLocalString(title));
    auto menu = platform::Menu::make(item->title);
    item->setSubmenu(menu);
    return menu;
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
    const auto text = [](const std::string& key) { return SwitchLanguageService::getLocalString(key); };

    auto app = submenu(*bar, AppModuleService::fileName());
    app->addItem(
        text("Quit"), [](platform::MenuItem&) { platform::Application::shared().terminate(); }, "q");

    auto file = submenu(*bar, "File");
    file->addItem(
        text("Close"),
        [](platform::MenuItem&) {
            if (const auto window = platform::Application::shared().keyWindow()) window->performClose();
        },
        "w");

    auto settings = submenu(*bar, "Settings");
    auto languageItem = settings->addItem(text("Language"));
    auto languages = platform::Menu::make(languageItem->title);
    languageItem->setSubmenu(languages);
    for (const auto& row : AppDelegate::languageRows())
        languages->addItem(row.title, [weak](platform::MenuItem& sender) {
            if (const auto self = weak.lock()) self->languageAction(sender);
        });
    settings->addItem(text("Duplicate Finder Settings"), send(&AppDelegate::duplicateConfigureAction));
    settings->addItem(text("Similar Photo Settings"), send(&AppDelegate::similarConfigureAction));

    submenu(*bar, "Edit");
    submenu(*bar, "Window");

    auto help = submenu(*bar, "Help");
    help->addItem(text("Help"), send(&AppDelegate::helpAction));
    help->addItem(text("Support"), send(&AppDelegate::supportAction));
    help->addItem(text("Home Page"), send(&AppDelegate::homeAction));
    help->addItem(text("Product Page"), send(&AppDelegate::productAction))->isHidden = true;
    help->addItem(text("Feedback"), send(&AppDelegate::feedbackAction));
    help->addItem(text("Social Page"), send(&AppDelegate::fackbookAction));
    return bar;
}

}  // namespace sweepora::MainMenu

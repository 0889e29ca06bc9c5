#pragma once
#include <memory>

namespace platform {
class Menu;
}

namespace sweepora {

class AppDelegate;

// The application's main menu. Positions the delegate relies on: item 2's first entry holds the
// language submenu (six languages in AppDelegate::languageRows() order); item 5's entries 2 and 3
// are the pair the alternate-skin brands swap (entry 3 starts hidden).
namespace MainMenu {
std::shared_ptr<platform::Menu> make(const std::shared_ptr<AppDelegate>& delegate);
}

}  // namespace sweepora

#pragma once
#include <functional>
#include <memory>

namespace platform {
class ViewController;
class Window;
}  // namespace platform

namespace sweepora::AppearanceRestyle {

// Calls `changed` after each change of the window's effective appearance, as long as `owner` lives.
void observe(platform::Window& window, std::weak_ptr<const void> owner, std::function<void()> changed);

// After a window's appearance changed: switches the theme table by the window's appearance.
void switchTheme(const platform::Window& window);

// Re-runs the page's appearing styling; a page adopting DarkBottomProtocol then redraws its top
// shadow and, when `withUpdateView`, re-applies its theme.
void restylePage(platform::ViewController& page, bool withUpdateView);

}  // namespace sweepora::AppearanceRestyle

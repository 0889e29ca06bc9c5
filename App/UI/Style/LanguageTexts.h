#pragma once
#include <functional>
#include <string>

namespace platform {
class View;
class Window;
}  // namespace platform

namespace sweepora::LanguageTexts {

// Texts set once that follow a live change of language, while what shows them lives: a window's
// title is `text()` now and after every change; `apply` sets a view's texts now and after every
// change (it is given the view: holding it would keep it alive). A later call for the same window
// or view replaces the earlier one. On the main queue.
void title(platform::Window& window, std::function<std::string()> text);
void follow(platform::View& view, std::function<void(platform::View&)> apply);

}  // namespace sweepora::LanguageTexts

#pragma once

namespace platform {
class Window;
}

namespace sweepora::WindowStyle {

// No visible title, movable by its background, transparent title bar, content under the title bar.
void makeTitleless(platform::Window& window);

}  // namespace sweepora::WindowStyle

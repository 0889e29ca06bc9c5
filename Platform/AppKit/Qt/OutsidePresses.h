#pragma once
#include <string>

namespace platform {

// Pointer presses on the X display outside the application's own windows, delivered to the
// application's global monitors as left or right mouse-down events. They come from XInput 2's raw
// button events on the root window, which every client may select without a grab, on a connection
// of our own. A press on one of our windows is left to that window, which gets it as usual.
namespace OutsidePresses {

// Listens on the X display `display` (":N"); false, listening to nothing, when it cannot be opened
// or lacks XInput 2. Main thread; a second start listens on the new display alone.
bool start(const std::string& display);
void stop();

}  // namespace OutsidePresses

}  // namespace platform

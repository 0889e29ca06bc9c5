#pragma once
#include <string>

#include "tests/Integration/Display/driver/Road.h"

namespace roadtest {

// Drags `path` from another application, as a person drags a file from a file manager, onto the drop
// area of the application's key window: the program drag_source, a second process on the road's
// display that speaks XDND and says what the application answered. The pointer goes in small
// steps, each once the window under it answered the last; the area must take the file as a copy
// and light up while it is over it ("<step>-over" is its screenshot), and the source gets the drop's
// end.
void dragFileIn(Road& road, const std::string& path, const std::string& step);

}  // namespace roadtest

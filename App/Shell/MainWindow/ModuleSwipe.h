#pragma once
#include <optional>

#include "Platform/AppKit/Event.h"

namespace sweepora::ModuleSwipe {

// The module a horizontal swipe moves to from `current` among `count` modules: a negative delta
// goes to the next one, any other to the previous one, wrapping at both ends. Only the event that
// begins a gesture counts, so one swipe moves by one module; other events give nothing. The gesture's
// start stands in for the start of its momentum: X11 and libinput report no momentum phase (the
// coasting events carry none), so the first event of the fingers' own scroll is the one there is.
std::optional<int> target(const platform::Event& event, int current, int count);

}  // namespace sweepora::ModuleSwipe

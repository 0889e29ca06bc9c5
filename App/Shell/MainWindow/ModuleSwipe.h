#pragma once
#include <optional>

#include "Platform/AppKit/Event.h"

namespace sweepora::ModuleSwipe {

// The module a horizontal swipe moves to from `current` among `count` modules: a negative delta
// goes to the next one, any other to the previous one, wrapping at both ends. Only the event that
// begins a gesture counts, so one swipe moves by one module; other events give nothing.
std::optional<int> target(const platform::Event& event, int current, int count);

}  // namespace sweepora::ModuleSwipe

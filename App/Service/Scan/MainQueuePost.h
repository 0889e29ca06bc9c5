#pragma once
#include "Platform/Dispatch/DispatchQueue.h"

#include <functional>
#include <utility>

namespace sweepora {

// Calls `callback` with `arguments` later on the main queue; an empty callback posts nothing.
template <typename... Parameters, typename... Arguments>
void postToMain(const std::function<void(Parameters...)>& callback, Arguments... arguments) {
    if (!callback) return;
    platform::DispatchQueue::main().async(
        [callback, ... arguments = std::move(arguments)] { callback(arguments...); });
}

}  // namespace sweepora

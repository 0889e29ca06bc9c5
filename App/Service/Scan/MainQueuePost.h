#pragma once
#include "Platform/Dispatch/DispatchQueue.h"

#include <functional>
#include <utility>

namespace sweepora {

// Calls `callback` with copies of `arguments` later on the main queue; an empty callback posts (and
// copies) nothing.
template <typename... Parameters, typename... Arguments>
void postToMain(const std::function<void(Parameters...)>& callback, Arguments&&... arguments) {
    if (!callback) return;
    platform::DispatchQueue::main().async(
        [callback, ... arguments = std::forward<Arguments>(arguments)] { callback(arguments...); });
}

}  // namespace sweepora

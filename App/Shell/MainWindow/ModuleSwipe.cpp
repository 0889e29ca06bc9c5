/*
 * Turns a scroll event into a module index that wraps: with three modules, a negative delta at
 * index 2 gives 0.
 */
#include "App/Shell/MainWindow/ModuleSwipe.h"

namespace sweepora::ModuleSwipe {

std::optional<int> target(const platform::Event& event, int current, int count) {
    if (event.phase != platform::EventPhase::began || count <= 0) return std::nullopt;
    if (event.scrollingDeltaX < 0) return current + 1 >= count ? 0 : current + 1;
    return current - 1 < 0 ? count - 1 : current - 1;
}

}  // namespace sweepora::ModuleSwipe

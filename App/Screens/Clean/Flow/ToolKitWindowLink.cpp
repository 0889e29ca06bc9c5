/*
 * Forwards each call to the weakly held toolkit window, locked anew every time.
 */
#include "App/Screens/Clean/Flow/ToolKitWindowLink.h"

namespace sweepora {

std::shared_ptr<platform::WindowController> ToolKitWindowLink::windowController() const {
    const auto window = window_.lock();
    return window ? window->windowController() : nullptr;
}

std::optional<FeatureInfo>& ToolKitWindowLink::featureInfo() {
    if (const auto window = window_.lock()) return window->featureInfo();
    // A caller may have written through the reference returned earlier, so the fallback is emptied
    // again.
    noFeature_.reset();
    return noFeature_;
}

ModuleInfoPtr& ToolKitWindowLink::modelInfo() {
    if (const auto window = window_.lock()) return window->modelInfo();
    noModule_ = nullptr;
    return noModule_;
}

}  // namespace sweepora

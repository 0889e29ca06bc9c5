#pragma once
#include <memory>
#include <optional>

#include "App/Model/FeatureInfo.h"
#include "App/Model/ModuleInfo.h"

namespace platform {
class WindowController;
}  // namespace platform

namespace sweepora {

// What a clean feature window offers its pages: the feature it shows, the module it belongs to and
// the controller that shows it. The selection model changes category states in the window's own
// record through `featureInfo`.
class CleanWindowControllerProtocol {
public:
    virtual ~CleanWindowControllerProtocol() = default;
    // Null until the window has loaded.
    virtual std::shared_ptr<platform::WindowController> windowController() const = 0;
    // None while the window holds no feature yet.
    virtual std::optional<FeatureInfo>& featureInfo() = 0;
    virtual ModuleInfoPtr& modelInfo() = 0;
};

}  // namespace sweepora

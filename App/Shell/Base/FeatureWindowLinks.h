#pragma once
#include <memory>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/ModuleInfo.h"
#include "App/Model/ToolKitWindowProtocol.h"

namespace platform {
class Responder;
class WindowController;
}  // namespace platform

namespace sweepora {

// The whole link a clean feature window offers its pages: the feature (from the model's protocol),
// the module it belongs to and the controller that shows the window.
class CleanFeatureWindow : public CleanWindowControllerProtocol {
public:
    // Null until the window has loaded.
    virtual std::shared_ptr<platform::WindowController> windowController() const = 0;
    virtual ModuleInfoPtr& modelInfo() = 0;
};

// The same for a toolkit feature window, which also keeps the responder that was first in the
// window it was opened from.
class ToolKitFeatureWindow : public ToolKitWindowProtocol {
public:
    virtual std::shared_ptr<platform::WindowController> windowController() const = 0;
    virtual ModuleInfoPtr& modelInfo() = 0;
    // Held weakly: that responder belongs to the opening window, which outlives this one.
    virtual std::shared_ptr<platform::Responder> firstResponse() const = 0;
    virtual void setFirstResponse(const std::shared_ptr<platform::Responder>& responder) = 0;
};

}  // namespace sweepora

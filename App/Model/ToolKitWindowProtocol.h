#pragma once
#include <memory>
#include <optional>

#include "App/Model/FeatureInfo.h"
#include "App/Model/ModuleInfo.h"

namespace platform {
class Responder;
class WindowController;
}  // namespace platform

namespace sweepora {

// What a toolkit feature window offers its pages: the members of a clean window, and the responder
// that was first in the window it was opened from. The selection model uses `featureInfo` exactly as
// for a clean window.
class ToolKitWindowProtocol {
public:
    virtual ~ToolKitWindowProtocol() = default;
    // Null until the window has loaded.
    virtual std::shared_ptr<platform::WindowController> windowController() const = 0;
    // None while the window holds no feature yet.
    virtual std::optional<FeatureInfo>& featureInfo() = 0;
    virtual ModuleInfoPtr& modelInfo() = 0;
    // Held weakly: that responder belongs to the opening window, which outlives this one.
    virtual std::shared_ptr<platform::Responder> firstResponse() const = 0;
    virtual void setFirstResponse(const std::shared_ptr<platform::Responder>& responder) = 0;
};

}  // namespace sweepora

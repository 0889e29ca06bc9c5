#pragma once
#include <memory>
#include <optional>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/ToolKitWindowProtocol.h"

namespace sweepora {

// A toolkit feature window as the clean flows see a window (the scan flow, the selection arithmetic,
// the clean session): the same feature and module, read and written through the toolkit window.
// Held by the page; the window itself is held weakly, as pages hold their window.
class ToolKitWindowLink : public CleanWindowControllerProtocol {
public:
    explicit ToolKitWindowLink(std::weak_ptr<ToolKitWindowProtocol> window) : window_(std::move(window)) {}

    std::shared_ptr<ToolKitWindowProtocol> window() const { return window_.lock(); }
    std::shared_ptr<platform::WindowController> windowController() const override;
    // An empty feature and module once the window is gone.
    std::optional<FeatureInfo>& featureInfo() override;
    ModuleInfoPtr& modelInfo() override;

private:
    std::weak_ptr<ToolKitWindowProtocol> window_;
    std::optional<FeatureInfo> noFeature_;
    ModuleInfoPtr noModule_;
};

}  // namespace sweepora

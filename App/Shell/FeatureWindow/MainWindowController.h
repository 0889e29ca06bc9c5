#pragma once
#include <memory>
#include <optional>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The window of one clean feature: it holds the feature and its module for the pages inside, hands
// itself to its root page when the window loads, and follows the appearance.
class MainWindowController : public platform::WindowController, public CleanWindowControllerProtocol {
public:
    std::optional<FeatureInfo>& featureInfo() override { return featureInfo_; }
    ModuleInfoPtr& modelInfo() override { return modelInfo_; }
    // Itself once its window has loaded.
    std::shared_ptr<platform::WindowController> windowController() const override { return windowController_.lock(); }

    void windowDidLoad() override;

private:
    void appearanceDidChange();
    std::optional<FeatureInfo> featureInfo_;
    ModuleInfoPtr modelInfo_;
    std::weak_ptr<platform::WindowController> windowController_;
};

}  // namespace sweepora

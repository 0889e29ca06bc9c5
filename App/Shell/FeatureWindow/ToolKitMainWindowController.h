#pragma once
#include <memory>
#include <optional>

#include "App/Model/ToolKitWindowProtocol.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The window of one toolkit feature: it holds the feature and the toolkit module for every screen
// of the window (through its root view's `windowDelegate`) and follows the appearance.
class ToolKitMainWindowController : public platform::WindowController, public ToolKitWindowProtocol {
public:
    std::optional<FeatureInfo>& featureInfo() override { return featureInfo_; }
    ModuleInfoPtr& modelInfo() override { return modelInfo_; }
    std::shared_ptr<platform::Responder> firstResponse() const override { return firstResponse_.lock(); }
    void setFirstResponse(const std::shared_ptr<platform::Responder>& responder) override {
        firstResponse_ = responder;
    }
    std::shared_ptr<platform::WindowController> windowController() const override { return windowController_.lock(); }

    bool acceptsFirstResponder() const override { return true; }
    void windowDidLoad() override;

private:
    void appearanceDidChange();
    std::optional<FeatureInfo> featureInfo_;
    ModuleInfoPtr modelInfo_;
    std::weak_ptr<platform::Responder> firstResponse_;
    std::weak_ptr<platform::WindowController> windowController_;
};

}  // namespace sweepora

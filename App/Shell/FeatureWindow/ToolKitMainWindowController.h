#pragma once
#include <memory>

#include "App/Model/ToolKitWindowProtocol.h"
#include "App/Shell/FeatureWindow/FeatureWindowController.h"

namespace sweepora {

class ToolKitBottomViewTabViewController;
class ToolKitSuperViewController;

// The window of one toolkit feature: every screen of the window reaches it through its root view's
// `windowDelegate`. It also keeps the responder that was first in the window it was opened from.
class ToolKitMainWindowController
    : public FeatureWindowController<ToolKitWindowProtocol, ToolKitSuperViewController,
                                     ToolKitBottomViewTabViewController> {
public:
    std::shared_ptr<platform::Responder> firstResponse() const override { return firstResponse_.lock(); }
    void setFirstResponse(const std::shared_ptr<platform::Responder>& responder) override {
        firstResponse_ = responder;
    }

    bool acceptsFirstResponder() const override { return true; }

private:
    std::weak_ptr<platform::Responder> firstResponse_;
};

}  // namespace sweepora

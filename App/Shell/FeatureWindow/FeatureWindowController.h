#pragma once
#include <memory>
#include <optional>

#include "App/Model/FeatureInfo.h"
#include "App/Model/ModuleInfo.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The window of one feature: it holds the feature and its module for the pages inside, hands itself
// as `Protocol` to its root page (a `RootPage`) when the window loads, and follows the appearance by
// restyling the top bar and the page its `Tabs` show. Instantiated for the clean and the toolkit
// windows only (FeatureWindowController.cpp).
template <class Protocol, class RootPage, class Tabs>
class FeatureWindowController : public platform::WindowController, public Protocol {
public:
    std::optional<FeatureInfo>& featureInfo() override { return featureInfo_; }
    ModuleInfoPtr& modelInfo() override { return modelInfo_; }
    // Itself once its window has loaded. Held weakly: a strong link to itself would keep every
    // controller alive for good; the home page's cache is what keeps a feature's window.
    std::shared_ptr<platform::WindowController> windowController() const override { return windowController_.lock(); }

    void windowDidLoad() override;

private:
    void appearanceDidChange();
    std::optional<FeatureInfo> featureInfo_;
    ModuleInfoPtr modelInfo_;
    std::weak_ptr<platform::WindowController> windowController_;
};

}  // namespace sweepora

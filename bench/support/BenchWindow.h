#pragma once
#include <memory>
#include <optional>

#include "App/Model/CleanWindowControllerProtocol.h"

namespace bench {

// A clean window with no view: what a result screen's flow needs of the window it works for.
class BenchWindow : public sweepora::CleanWindowControllerProtocol {
public:
    std::shared_ptr<platform::WindowController> windowController() const override { return nullptr; }
    std::optional<sweepora::FeatureInfo>& featureInfo() override { return feature; }
    sweepora::ModuleInfoPtr& modelInfo() override { return module; }
    std::optional<sweepora::FeatureInfo> feature;
    sweepora::ModuleInfoPtr module = std::make_shared<sweepora::ModuleInfo>();
};

}  // namespace bench

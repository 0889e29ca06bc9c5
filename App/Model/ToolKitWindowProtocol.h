#pragma once
#include <optional>

#include "App/Model/FeatureInfo.h"

namespace sweepora {

// What a toolkit feature window offers its pages; the selection model uses `featureInfo` exactly as
// for a clean window.
class ToolKitWindowProtocol {
public:
    virtual ~ToolKitWindowProtocol() = default;
    // None while the window holds no feature yet.
    virtual std::optional<FeatureInfo>& featureInfo() = 0;
};

}  // namespace sweepora

#pragma once
#include <optional>

#include "App/Model/FeatureInfo.h"

namespace sweepora {

// What a clean feature window offers its pages. The selection model changes category states in the
// window's own record through `featureInfo`; the window's remaining members belong to the shell.
class CleanWindowControllerProtocol {
public:
    virtual ~CleanWindowControllerProtocol() = default;
    // None while the window holds no feature yet.
    virtual std::optional<FeatureInfo>& featureInfo() = 0;
};

}  // namespace sweepora

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/FeatureInfo.h"
#include "App/Model/Kinds.h"

namespace sweepora {

// One module of the main window (status, clean, toolkit). Shared: every page and window that shows a
// module refers to the one object that the module table keeps.
class ModuleInfo {
public:
    int64_t finder = 0;
    ModuleKind kind = ModuleKind::Status;
    std::string typeID{};
    std::string title{};
    std::string image{};
    std::string description{};
    std::string version{};  // "pro" or "regular"
    std::vector<FeatureInfo> featureInfo{};
};

using ModuleInfoPtr = std::shared_ptr<ModuleInfo>;

}  // namespace sweepora

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/CategoryURL.h"
#include "App/Model/ImageRef.h"
#include "App/Model/Kinds.h"

namespace sweepora {

// One feature window or tab. As loaded, `categoryURL` and `categoryInfo` have one entry per table
// category, both sorted by `finder`, so that position i of both names the same category.
struct FeatureInfo {
    int64_t finder = 0;  // also the feature's key in the scan-state table
    FeatureKind kind = FeatureKind::Clean;
    int64_t state = 0;
    std::string image{};
    std::optional<ImageRef> icon{};
    std::string title{};
    std::string description{};
    std::vector<CategoryURL> categoryURL{};
    std::vector<CategoryInfo> categoryInfo{};
};

}  // namespace sweepora

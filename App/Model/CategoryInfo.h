#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/Model/DetailInfo.h"
#include "App/Model/ImageRef.h"
#include "App/Model/Kinds.h"

namespace sweepora {

// What a category found. A copy has its own state, size and list, and shares the nodes.
struct CategoryInfo {
    int64_t state = 0;  // 1 on, 0 off, -1 mixed
    int64_t finder = 0;
    std::string title{};
    std::string image{};
    std::optional<ImageRef> realImage{};
    int64_t size = 0;
    std::string description{};
    CategoryKind type = CategoryKind::Clean;
    std::vector<DetailInfoPtr> details{};
};

}  // namespace sweepora

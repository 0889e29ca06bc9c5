#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/Model/ImageRef.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// One scan root of a category.
struct urlInfo {
    int64_t state = 0;  // the table's value; every listed root is walked whatever it holds
    platform::URL url{};
    std::string type{};   // the table's text: "SystemCache" marks the roots a system-cache walk enters deep
};

// Where a category looks: its roots, paired by `finder` with the category's CategoryInfo.
struct CategoryURL {
    int64_t finder = 0;
    std::vector<urlInfo> url{};
    std::string icon{};
    std::optional<ImageRef> image{};
};

}  // namespace sweepora

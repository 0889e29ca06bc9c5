#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "App/Model/DetailInfo.h"

namespace sweepora {

/// One queued removal. The indices are what the request carries; the node itself (and, for a
/// child, its detail) is held, so an entry reaches its node whatever positions the lists have.
struct DeleteInfo {
    std::int64_t ci = 0;
    std::int64_t di = 0;
    std::optional<std::int64_t> childrenI{};
    bool removeCi = false;
    bool deleteState = true;
    DetailInfoPtr node{};    ///< what is removed
    DetailInfoPtr detail{};  ///< the node's detail: the node itself for a detail entry
    /// What the node's folder must still hold for it to be removed: a copy's content key
    /// (`platform::FolderContents::key`); empty for none.
    std::string contentsKey{};

    bool isChild() const { return childrenI.has_value(); }
};

}  // namespace sweepora

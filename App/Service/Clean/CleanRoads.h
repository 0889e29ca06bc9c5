#pragma once

#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Clean/DeleteInfo.h"

namespace sweepora::CleanRoads {

/// The entries of one clean by the road that removes them.
struct Entries {
    std::vector<DeleteInfo> inProcess;  ///< nodes the user may remove: this process removes them
    std::vector<DeleteInfo> helper;     ///< the others: the privileged helper removes them

    /// Queues `info` when `node` is ticked, on the road its node needs; never a node a package owns.
    void add(const DetailInfoPtr& node, DeleteInfo info);
};

/// What a rebuild does with the nodes that stay.
enum class Rebuild {
    renumber,          ///< number them 0, 1, 2... (findex and hashValue), recompute nothing
    recomputeParents,  ///< keep their numbers; a parent's state and size follow its remaining children
};

/// Drops every node marked removed from the categories (sorted by finder, their nodes by findex);
/// empty categories stay.
void removeCleaned(std::vector<CategoryInfo>& categories, Rebuild rebuild);

}  // namespace sweepora::CleanRoads

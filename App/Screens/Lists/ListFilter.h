#pragma once
#include <string>
#include <vector>

#include "App/Model/DetailInfo.h"

namespace sweepora::ListFilter {

// Whether `title` contains `keyword`, letters of every script compared without case; an empty
// keyword matches all.
bool matches(const std::string& title, const std::string& keyword);

// Whether a sort direction text sorts ascending: only "ascending" does.
inline bool ascending(const std::string& direction) { return direction == "ascending"; }

// The nodes whose title passes `keyword`, in their order, then sorted by `by` ("name", "size",
// "date", or "selection": ticked first) in `direction`; another key keeps the order.
std::vector<DetailInfoPtr> shown(const std::vector<DetailInfoPtr>& nodes, const std::string& keyword,
                                 const std::string& direction, const std::string& by);

}  // namespace sweepora::ListFilter

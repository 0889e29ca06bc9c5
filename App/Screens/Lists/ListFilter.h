#pragma once
#include <string>

namespace sweepora::ListFilter {

// Whether `title` contains `keyword`, letters compared without case; an empty keyword matches all.
bool matches(const std::string& title, const std::string& keyword);

// Whether a sort direction text sorts ascending: only "ascending" does.
inline bool ascending(const std::string& direction) { return direction == "ascending"; }

}  // namespace sweepora::ListFilter

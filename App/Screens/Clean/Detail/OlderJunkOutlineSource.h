#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Model/DetailInfo.h"

namespace sweepora {

class DetailDetailDD;

// The item outline's data source of the older junk result screens, made in this one place.
std::shared_ptr<DetailDetailDD> makeOlderJunkOutlineSource(const std::vector<DetailInfoPtr>& details,
                                                           const std::string& cellName);

}  // namespace sweepora

#pragma once

#include <cstdint>
#include <functional>

#include "App/Model/Earlier/EarlierModules.h"

namespace sweepora::ModuleScan {

// The frame of an earlier whole-module scan: copies the module's categories, scans each in table
// order on the calling thread, then posts one block to the main queue that stores them back and
// calls done. A module outside the table is scanned as one without categories.
void scanModule(std::int64_t moduleIndex, const std::function<void(Category& category)>& scanCategory,
                std::function<void()> done);

}  // namespace sweepora::ModuleScan

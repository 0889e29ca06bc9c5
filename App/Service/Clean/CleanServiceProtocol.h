#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"

namespace sweepora {

/// The receiver of a clean's reports (result screens, the clean's coordinator).
class CleanServiceProtocol {
public:
    virtual ~CleanServiceProtocol() = default;
    /// The clean is over; the categories after the removal.
    virtual void allFinish(const std::vector<CategoryInfo>& finishCategory) = 0;
    /// One item was removed in this process; `path` is its URL's absolute string.
    virtual void progress(std::int64_t size, const std::string& path) = 0;
    /// A share to add to the progress indicator.
    virtual void percent(float percent) = 0;
};

}  // namespace sweepora

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Service/Clean/HelperItems.h"
#include "App/Service/Clean/RemovalFailure.h"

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
    /// Before the helper's road: may these ticked entries go to the helper (which may first have
    /// to be installed, asking for an administrator's password the person may rather not give)?
    /// `answer` is called once, on any thread; by default they may.
    virtual void allowHelper(HelperItems items, std::function<void(bool allowed)> answer) {
        (void)items;
        answer(true);
    }
    /// Just before allFinish, on the same queue, when anything ticked was not removed: without it a
    /// clean that kept items would look done, and the person would not learn why they stayed.
    virtual void notRemoved(const std::vector<RemovalFailure>& failures) { (void)failures; }
};

}  // namespace sweepora

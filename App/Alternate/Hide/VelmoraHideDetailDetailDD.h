#pragma once
#include <memory>
#include <vector>

#include "App/Screens/Hide/HideDetailDetailDD.h"

namespace sweepora {

// The hidden items rows of the alternate skin: check box, title and show/hide switch on the list's
// own background, a ticked row drawing no highlight.
class VelmoraHideDetailDetailDD : public HideDetailDetailDD {
public:
    using HideDetailDetailDD::HideDetailDetailDD;

    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outline, const platform::TableColumn*,
                                            const platform::OutlineItem& item) override;
};

}  // namespace sweepora

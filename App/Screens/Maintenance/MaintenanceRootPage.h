#pragma once
#include <string>

#include "App/Model/CategoryInfo.h"

namespace sweepora {

// What the utility panes reach of the maintenance screen that shows them, in either skin.
class MaintenanceRootPage {
public:
    virtual ~MaintenanceRootPage() = default;
    // The category the right side shows; none when the feature has none.
    virtual const CategoryInfo* currentMaintenanceCategory() const = 0;
    // Shows and titles the bottom controls for the current pane.
    virtual void hideFeature() = 0;
    // Shows a pane's message on the size line, the string-table key `desc` in the page's language
    // now and after a change of it; callable from any thread.
    virtual void DNSupdateCleanSizeText(const std::string& desc) = 0;
};

}  // namespace sweepora

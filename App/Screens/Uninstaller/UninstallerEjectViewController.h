#pragma once
#include <memory>
#include <vector>

#include "App/Screens/Uninstaller/UninstallerPanes.h"

namespace sweepora {

// The Trash-leftovers page, the content of a window of its own: the applications just moved to the
// Trash with their leftovers, in the result page's two panes. Each page owns its list, as the
// uninstaller feature's model, so its clean runs as the uninstaller's own request; it has no scan
// page to go back to.
class UninstallerEjectViewController : public UninstallerPanes {
public:
    UninstallerEjectViewController();

    // The applications to show; set before the window is shown (or again later).
    void setCategories(std::vector<CategoryInfo> categories);
    const std::vector<CategoryInfo>& categories() const;

    std::shared_ptr<CleanWindowControllerProtocol> hostingWindow() const override;
    void viewWillAppear() override;
    void setView() override;
    void updateView() override {}
    void backAction() override {}

private:
    class Leftovers;
    std::shared_ptr<Leftovers> leftovers_;
};

}  // namespace sweepora

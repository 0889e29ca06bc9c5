#pragma once
#include <memory>
#include <vector>

#include "App/Screens/Uninstaller/UninstallerPanes.h"

namespace sweepora {

// The Trash-leftovers page, the content of a window of its own: the applications just moved to the
// Trash with their leftovers, in the result page's two panes; it has no scan page to go back to, and
// its header names no feature. It works as the result page does, for these reasons:
// - Each page owns its list. One list for every window would let a second notification replace the
//   applications under a window still open, whose clean would then remove what it no longer shows.
// - Its clean runs as the uninstaller's own request, not as the system junk's (feature 0): the
//   empty-list notice reads the scan state of the feature the request names.
// - Its texts (the window title, Clean, the select-all labels and the sort titles) are in the user's
//   language, and the sort titles, once translated, need their keys looked up to name a sort at
//   all; "Cleaned" and the right box's "Select All" over a list a clean emptied stand untranslated.
// - A search turns the right select-all off: the box ticks every item of the application, and so
//   would tick the items the search hides.
// - The left box is set again after a clean: left as it was, it would still count the applications
//   the clean removed.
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

protected:
    bool translatesCleanedTitle() const override { return false; }
    void categoryShown() override;

private:
    class Leftovers;
    std::shared_ptr<Leftovers> leftovers_;
};

}  // namespace sweepora

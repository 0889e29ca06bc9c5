#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"

namespace platform {
class Button;
}

namespace sweepora {

class ResultPanes;
class SimilarDetailTabViewController;

// The right pane of a similar pictures' result screen of either skin: the switcher with the block
// and the list style, the one on show, and its two buttons. The styles show the group the screen's
// panes have current; their ticks go to the panes' window, after which the panes refresh. Main
// thread.
class SimilarStyles : public std::enable_shared_from_this<SimilarStyles> {
public:
    // Makes the switcher a child of `screen`, its view at `frame` of `page`, over `panes` (the
    // screen itself).
    SimilarStyles(platform::ViewController& screen, platform::View& page, const platform::Rect& frame,
                  std::weak_ptr<ResultPanes> panes);

    std::shared_ptr<SimilarDetailTabViewController> childrenTabView;
    std::weak_ptr<platform::Button> blockBtn;
    std::weak_ptr<platform::Button> listBtn;
    // 0 block, 1 list.
    int currentDetailStyleID = 0;

    // The two buttons that switch the style, at the two frames of `parent`.
    void addButtons(platform::View& parent, const platform::Rect& block, const platform::Rect& list);
    void changeBlockAction() { show("Block"); }
    void changeListAction() { show("List"); }
    // The style on show again, with the current group.
    void reload() { show(currentDetailStyleID == 0 ? "Block" : "List"); }
    // The styles' look again, after the screen's changed.
    void restyle();
    // The theme colour behind the block style's grid.
    void setGridBackground(const std::string& key);
    // While false (a clean runs) the pictures' boxes cannot be clicked.
    void setTicksEnabled(bool enabled);

private:
    // Moves to "Block" or "List", handing it the group list and the row of the group to show.
    void show(const std::string& style);

    std::weak_ptr<ResultPanes> panes_;
};

}  // namespace sweepora

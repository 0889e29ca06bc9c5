#pragma once

#include "App/Screens/Hide/HiddenHideViewController.h"

namespace sweepora {

// The hidden items tab of the alternate skin: the hidden items page both skins share, as a tab of
// the container. Back and home slide to the hider's overview tab; labels are the standard skin's.
class VelmoraHiddenHideViewController : public HiddenHideViewController {
public:
    static constexpr const char* overviewIdentifier = "VelmoraHiddenOverViewController";

    void loadView() override;
    // Leaving the tab goes nowhere.
    void backAction() override { back = true; }
    void backHomeAction() override;
};

}  // namespace sweepora

#pragma once
#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

// The window's two pages below the bar: the home page (0) and the main page (1), in that order; the
// pages find each other by these indices and slide between them themselves.
class VelmoraBottomTabViewController : public platform::TabViewController {
public:
    static constexpr int homePage = 0;
    static constexpr int mainPage = 1;

    VelmoraBottomTabViewController() { transitionOptions = platform::transitionNone; }

    // Slides from the page shown to page `page` with `options` and selects it once the move is done;
    // nothing for a page it does not have.
    void slideTo(int page, unsigned options);
};

}  // namespace sweepora

#pragma once
#include <cstddef>
#include <vector>

#include "App/Model/ModuleInfo.h"
#include "App/Shell/Base/LanguageObservation.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora {

// Base of the alternate skin's pages: a copy of the module table (the table's own module objects),
// a view that follows its container's size, and the page's SwitchLanguage() once per language change
// while the page is on screen (when it adopts SwitchLanguageProtocol).
class VelmoraSuperViewController : public platform::ViewController {
public:
    // Flexible left and bottom margins, width and height.
    static constexpr unsigned pageResizing =
        platform::viewMinXMargin | platform::viewWidthSizable | platform::viewMinYMargin | platform::viewHeightSizable;

    std::vector<ModuleInfoPtr> modelInfo;

    VelmoraSuperViewController();

    void viewWillAppear() override;
    void viewDidDisappear() override;
    // After the window's look changed, while on screen: the page's appearing styling again.
    virtual void restyle() {
        viewWillAppear();
        viewDidAppear();
    }
    std::size_t languageObserverCount() const { return language_.count(); }

private:
    LanguageObservation language_;
};

}  // namespace sweepora

#pragma once
#include <map>
#include <memory>

#include "App/Shell/Base/SuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Button;
class Control;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

// The main window's top bar: product name, logo, and one button per module with an underline under
// the selected one. A click or a horizontal swipe selects another module: the two buttons are
// restyled and the module pages slide to that module's page.
class TopMainViewController : public SuperViewController, public SwitchLanguageProtocol {
public:
    struct ModuleButton {
        std::shared_ptr<platform::Button> button;
        std::shared_ptr<platform::View> underline;
        ModuleInfoPtr module;
    };

    std::weak_ptr<platform::View> featureCustomView;
    std::weak_ptr<platform::View> transitView;
    std::weak_ptr<platform::Button> logoBtn;
    std::weak_ptr<platform::TextField> productName;
    // By module finder, which is also the button's tag and the module's tab.
    std::map<int, ModuleButton> btnArray;
    int currentBtnFinder = 0;

    void loadView() override;
    void viewWillAppear() override;
    void scrollWheel(const platform::Event& event) override;

    using platform::ViewController::setView;
    void setTopBtn();
    void setView();
    void updateWindowStyleView();
    void btnEvent(platform::Control& sender);
    // Deferred to the next turn of the main queue.
    void updateBtn(int oldFinder, int newFinder);
    void convertToNewView(int oldFinder, int newFinder);
    void SwitchLanguage() override;

    // Left edge of button `index` of `count`, centred on `centre`, 150 points apart.
    static double buttonX(int index, int count, double centre);
    // A top bar's background in the desktop's look: plain white, or the dark gradient. Every
    // window's top bar is painted so.
    static void paintBar(platform::View& bar);
    // Width of the underline under `title`: the title's width in the theme font, or 45 when that
    // font is not installed.
    static double getLabelWidth(const std::string& title, const std::string& uiname);
};

}  // namespace sweepora

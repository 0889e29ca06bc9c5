#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Screens/Clean/Detail/JunkDetailViewController.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Box;
class ImageView;
class ProgressIndicator;
class TextField;
}  // namespace platform

namespace sweepora {

class HomeBackView;

// The result screen of the five junk features, in the theme's look: the two panes with the logo and
// a header naming the feature and the current category, the "Selection" size while ticking, Back and
// Home, its texts localised and restyled on a language or appearance change.
class SystemJunkDetailViewController : public JunkDetailViewController,
                                       public SwitchLanguageProtocol,
                                       public DarkBottomProtocol {
public:
    using JunkDetailViewController::JunkDetailViewController;

    std::weak_ptr<platform::View> cleanBtnBg;
    std::weak_ptr<HomeBackView> homeBtn;
    std::weak_ptr<platform::TextField> featureTextField;
    std::weak_ptr<platform::TextField> detailNameTextField;
    std::weak_ptr<platform::TextField> detailDescTextField;
    std::weak_ptr<platform::ImageView> logoImageView;
    std::weak_ptr<platform::ProgressIndicator> cleanProgrss;
    std::weak_ptr<platform::Box> rightHorizationLine;

    void viewDidAppear() override;
    // Left, the screen says the selection when next shown (maybe after another scan), no longer
    // what the last clean took.
    void viewDidDisappear() override;
    // Restyled in another appearance or language, the size line says the selection again.
    void setView() override;
    // Brings nothing forward: an appearance change is no reason to take the focus, and a Linux
    // desktop refuses it to an application that takes it unasked (Wayland gives none without the
    // user's activation token).
    void setDrakTopShadowView() override {}
    void updateView() override;
    void SwitchLanguage() override;
    void backHomeAction();

protected:
    void addControls(platform::View& rightTop, platform::View& rightBottom) override;
    std::shared_ptr<platform::ProgressIndicator> progressBar() const override { return cleanProgrss.lock(); }
    void showCleaned(int64_t cleaned) override;
    void selectionChanged() override;
    void showSelectionLine() override { refreshSelectionSize(); }
    void categoryShown() override { showHeader(); }
    void setBusy(bool busy) override;
    // Whether the header names the category shown and gives its description; a screen with such a
    // header keeps its look while a search leaves no category to name.
    virtual bool namesCategory() const { return true; }
    // The word before the bytes a clean took, untranslated, and whether it is shown translated.
    virtual std::string cleanedTitle() const { return "Cleaned"; }
    virtual bool translatesCleanedTitle() const { return true; }

private:
    // The size line: the ticked bytes, or what the last clean took until the next tick, showing or
    // restyling.
    void refreshSelectionSize();
    void showHeader();
    std::optional<int64_t> cleaned_;
};

}  // namespace sweepora

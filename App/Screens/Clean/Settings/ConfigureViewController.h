#pragma once
#include <memory>
#include <string>

#include "App/Shell/Base/LanguageObservation.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/ViewController.h"

namespace platform {
class Button;
class PopUpButton;
class TextField;
}  // namespace platform

namespace sweepora {

// The content of a finder settings window: a heading on the top panel, an explanation and the
// control on the bottom panel. Prepared again (theme, texts, value) every time it is about to be
// shown and after a language or appearance change; it listens for language changes once.
class ConfigureViewController : public platform::ViewController, public SwitchLanguageProtocol {
public:
    std::weak_ptr<platform::View> topView;
    std::weak_ptr<platform::TextField> topTitleTextField;
    std::weak_ptr<platform::View> bottomView;
    std::weak_ptr<platform::TextField> bottomDescTextField;

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { viewWillAppear(); }
    std::size_t languageObserverCount() const { return language_.count(); }

protected:
    ConfigureViewController(std::string title, std::string description)
        : title_(std::move(title)), description_(std::move(description)) {}
    // The window's own control, placed on the bottom panel.
    virtual void addControls(platform::View& bottom) = 0;
    virtual void prepareControls() = 0;

private:
    std::string title_;
    std::string description_;
    LanguageObservation language_;
};

// The duplicate finder's smallest file size, in KiB: shown, checked and stored on Confirm.
class DuplicateConfigureViewController : public ConfigureViewController {
public:
    DuplicateConfigureViewController();
    std::weak_ptr<platform::TextField> bottomEnterValueTextField;
    std::weak_ptr<platform::Button> bottomOKBtn;
    std::weak_ptr<platform::View> okBtnBg;

    // Stores a valid entry and closes the window; otherwise says what is wrong and changes nothing.
    void saveAndCloseAction();

protected:
    void addControls(platform::View& bottom) override;
    void prepareControls() override;
};

// The similarity threshold: choosing an item stores its value at once.
class SimilarConfigureViewController : public ConfigureViewController {
public:
    SimilarConfigureViewController();
    std::weak_ptr<platform::PopUpButton> sortPopBtn;

    void sortAction();

protected:
    void addControls(platform::View& bottom) override;
    void prepareControls() override;
    void setSort();
};

}  // namespace sweepora

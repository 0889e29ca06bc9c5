#pragma once
#include <memory>
#include <string>

#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Button;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

// What a feature window's top bar shows, the clean and the toolkit ones alike: one button with the
// logo and the title of the window's module, on white in the light look and on the top gradient in
// the dark one, as the main window looks. The logo button and the product name stay hidden.
class ModuleTopBarLook {
public:
    std::weak_ptr<platform::Button> logoBtn;
    std::weak_ptr<platform::TextField> productName;
    std::weak_ptr<platform::Button> modelBtn;

protected:
    ~ModuleTopBarLook() = default;
    // The bar, `width` by `height`, its three outlets connected.
    std::shared_ptr<platform::View> makeBar(double width, double height);
    // The module button: the logo and `moduleTitle` in the language now chosen.
    void showModule(const std::string& moduleTitle);
    void restyle(platform::View& bar);
};

// The top bar page `Page` of a feature window whose root page is a `Root`: it restyles itself on
// every appearance and re-titles the module button on a change of language.
template <class Page, class Root>
class ModuleTopBar : public Page, public SwitchLanguageProtocol, public ModuleTopBarLook {
public:
    // The parent root page, taken at the first appearance.
    std::shared_ptr<Root> rootViewController() const { return rootViewController_.lock(); }

    void viewWillAppear() override {
        Page::viewWillAppear();
        if (!rootViewController_.lock()) rootViewController_ = std::dynamic_pointer_cast<Root>(this->parent());
        setTopBtn();
        updateWindowStyleView();
    }
    // The module of the root page's window; the empty title while a link is missing.
    void setTopBtn() {
        const auto root = rootViewController();
        const auto link = root ? root->windowDelegate() : nullptr;
        showModule(link && link->modelInfo() ? link->modelInfo()->title : std::string());
    }
    void updateWindowStyleView() { restyle(*this->view()); }
    void SwitchLanguage() override { setTopBtn(); }

private:
    // Weak: the root page owns the bar as a child, so a strong link back would be a cycle that keeps
    // every closed window alive.
    std::weak_ptr<Root> rootViewController_;
};

}  // namespace sweepora

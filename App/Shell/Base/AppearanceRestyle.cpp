#include "App/Shell/Base/AppearanceRestyle.h"

#include <utility>

#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/UI/Style/UIInfo.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::AppearanceRestyle {

void observe(platform::Window& window, std::weak_ptr<const void> owner, std::function<void()> changed) {
    window.observeEffectiveAppearance([owner = std::move(owner), changed = std::move(changed)](platform::Window&) {
        if (const auto alive = owner.lock()) changed();
    });
}

void switchTheme(const platform::Window& window) {
    UIInfo::setColorModel(UIInfo::colorModelFor(window.effectiveAppearance()));
}

void restylePage(platform::ViewController& page, bool withUpdateView) {
    page.viewWillAppear();
    if (auto* dark = dynamic_cast<DarkBottomProtocol*>(&page)) {
        dark->setDrakTopShadowView();
        if (withUpdateView) dark->updateView();
    }
}

}  // namespace sweepora::AppearanceRestyle

#include "App/Alternate/Hide/VelmoraHideSetPasscodeViewController.h"

#include "App/Alternate/Hide/VelmoraHiddenHideViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr int hideFeatureIndex = 5;

}  // namespace

void VelmoraHideSetPasscodeViewController::openHidePage() {
    const auto overview = controller.lock();
    const auto container = overview ? VelmoraRouter::containerOf(*overview) : nullptr;
    if (container) {
        const auto delegate = windowDelegate();
        const auto title = delegate && delegate->featureInfo() ? delegate->featureInfo()->title : std::string();
        const auto& identifier = VelmoraMainTabViewController::toolkitDetailTabDictIndex.at(hideFeatureIndex);
        // The kind and the delegate are the tab's before it shows: it lists on appearing.
        const auto prepare = [&delegate](const std::shared_ptr<platform::ViewController>& opened) {
            const auto screen = std::dynamic_pointer_cast<VelmoraHiddenHideViewController>(opened);
            if (!screen) return;
            if (!screen->windowDelegate()) screen->setWindowDelegate(delegate);
            screen->setCurrentKind(kind == 0 ? HideKind::Hide : HideKind::Encrypt);
        };
        const auto& registry = VelmoraMainTabViewController::tabDictIndex();
        if (const auto found = registry.find(VelmoraRouter::screenKey(title, identifier)); found != registry.end())
            prepare(container->children().at(static_cast<std::size_t>(found->second)));
        VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, identifier, title, prepare);
    }
    if (const auto window = view()->window()) window->close();
}

}  // namespace sweepora

/*
 * Turns a feature title and scene identifier into a key, and the key into a child index of the
 * container, through the table that VelmoraMainTabViewController holds. open adds to that table
 * while back only reads it, so going back needs a key that is already registered. The stored
 * numbers are positions in the child list, so they hold only as long as children are appended and
 * never removed or reordered.
 */
#include "App/Alternate/Shell/VelmoraRouter.h"

#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Model/AppModuleService.h"
#include "App/Shell/Base/SceneLoader.h"

namespace sweepora::VelmoraRouter {

std::string storyboardName(Storyboard storyboard) {
    switch (storyboard) {
        case Storyboard::main:
            return AppModuleService::companyName() + "Main";
        case Storyboard::clean:
            return AppModuleService::companyName() + "proCleanModel";
        case Storyboard::toolKit:
            return AppModuleService::companyName() + "proToolKitModel";
    }
    return {};
}

// The parts are joined without a separator, so a key passed to back has to be put together in the
// same way.
std::string screenKey(const std::string& featureTitle, const std::string& identifier) {
    return featureTitle + identifier;
}

std::shared_ptr<VelmoraMainTabViewController> containerOf(const platform::ViewController& screen) {
    return std::dynamic_pointer_cast<VelmoraMainTabViewController>(screen.parent());
}

std::shared_ptr<platform::ViewController> open(
    VelmoraMainTabViewController& container, Storyboard storyboard, const std::string& identifier,
    const std::string& featureTitle,
    const std::function<void(const std::shared_ptr<platform::ViewController>&)>& firstOpening) {
    auto& registry = VelmoraMainTabViewController::tabDictIndex();
    const auto key = screenKey(featureTitle, identifier);
    std::shared_ptr<platform::ViewController> screen;
    if (const auto found = registry.find(key); found != registry.end()) {
        screen = container.children().at(static_cast<std::size_t>(found->second));
    } else {
        screen = SceneLoader::instantiateAs<platform::ViewController>(storyboardName(storyboard), identifier);
        // Leaving before the container or the table is touched lets a later call try the same
        // scene again.
        if (!screen) return nullptr;
        container.addChildTab(screen);
        // The new screen is the last child: after three pages, the first one opened makes four
        // children and gets index 3.
        registry[key] = static_cast<int>(container.children().size()) - 1;
        if (firstOpening) firstOpening(screen);
    }
    container.transtionViewController(container.selectedTabViewItemIndex(), registry[key], platform::transitionSlideLeft);
    return screen;
}

bool back(const platform::ViewController& screen, const std::string& key) {
    const auto container = containerOf(screen);
    if (!container) return false;
    const auto& registry = VelmoraMainTabViewController::tabDictIndex();
    const auto found = registry.find(key);
    if (found == registry.end()) return false;
    container->transtionViewController(container->selectedTabViewItemIndex(), found->second,
                                       platform::transitionSlideRight);
    return true;
}

}  // namespace sweepora::VelmoraRouter

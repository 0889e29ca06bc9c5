#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {
class ViewController;
}

namespace sweepora {

class VelmoraMainTabViewController;

// How every screen of the alternate skin opens another and goes back: through the container's
// registry, creating a screen from its storyboard the first time only. Main thread only.
namespace VelmoraRouter {

enum class Storyboard { main, clean, toolKit };

// The storyboard's name for the running brand: `Company` followed by "Main", "proCleanModel" or
// "proToolKitModel".
std::string storyboardName(Storyboard storyboard);

// The registry key of a feature's screen: the untranslated title followed by the identifier.
std::string screenKey(const std::string& featureTitle, const std::string& identifier);

// The container `screen` is a child of; null when it is none.
std::shared_ptr<VelmoraMainTabViewController> containerOf(const platform::ViewController& screen);

// Opens the screen `identifier` of a feature: the registered child when there is one, else a new one
// from `storyboard`, appended to the container and registered under screenKey. `firstOpening` runs
// on a new screen only, before it is shown (the opener hands it its feature, module and delegate).
// Then the container slides left (0x40) from its selected child to it. Returns the screen; null, and
// nothing moves, when the storyboard has no such scene (logged once).
std::shared_ptr<platform::ViewController> open(
    VelmoraMainTabViewController& container, Storyboard storyboard, const std::string& identifier,
    const std::string& featureTitle,
    const std::function<void(const std::shared_ptr<platform::ViewController>&)>& firstOpening = {});

// Slides right (0x80) from `screen`'s selected sibling to the child registered under `key`
// ("Cleaner", "ToolKit" or a feature key). False, and nothing moves, outside the container or for a
// key not registered.
bool back(const platform::ViewController& screen, const std::string& key);

}  // namespace VelmoraRouter

}  // namespace sweepora

/*
 * Keeps a process-wide table of scene factories and makes controllers from it on request. A
 * Storyboard object holds just a name, which is looked up at each instantiate, so scenes
 * registered after the object was made are found too.
 */
#include "Platform/AppKit/Storyboard.h"

#include <map>

#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/System/SystemLog.h"

namespace platform {

namespace {
struct Entry {
    std::map<std::string, Storyboard::Factory> scenes;
    std::string initial;
};
std::map<std::string, Entry>& registry() {
    // Built on first use, so scenes can be registered from the initializers of other static
    // objects.
    static std::map<std::string, Entry> storyboards;
    return storyboards;
}
}  // namespace

void Storyboard::registerScene(const std::string& storyboard, const std::string& identifier, Factory factory) {
    registry()[storyboard].scenes[identifier] = std::move(factory);
}

void Storyboard::setInitialScene(const std::string& storyboard, const std::string& identifier) {
    // Creates the storyboard's entry if there is none, so exists() turns true even before a scene
    // is registered.
    registry()[storyboard].initial = identifier;
}

bool Storyboard::exists(const std::string& storyboard) { return registry().count(storyboard) > 0; }

void Storyboard::reset() { registry().clear(); }

std::shared_ptr<Responder> Storyboard::instantiate(const std::string& identifier) const {
    const auto board = registry().find(name_);
    if (board == registry().end()) {
        SWEEPORA_SYSLOG(error, "No storyboard named \"" + name_ + "\"");
        return nullptr;
    }
    const auto scene = board->second.scenes.find(identifier);
    // An empty factory counts as an unknown scene, since calling it would throw.
    if (scene == board->second.scenes.end() || !scene->second) {
        SWEEPORA_SYSLOG(error, "Storyboard \"" + name_ + "\" has no scene \"" + identifier + "\"");
        return nullptr;
    }
    auto controller = scene->second();
    // An identifier set by the factory wins; the scene's own is filled in just where the
    // controller has none.
    if (auto vc = std::dynamic_pointer_cast<ViewController>(controller); vc && vc->identifier.empty())
        vc->identifier = identifier;
    if (auto wc = std::dynamic_pointer_cast<WindowController>(controller); wc && wc->identifier.empty())
        wc->identifier = identifier;
    return controller;
}

std::shared_ptr<Responder> Storyboard::instantiateInitial() const {
    const auto board = registry().find(name_);
    // An unknown storyboard is left for instantiate to find again, so the log line is written in
    // one place.
    return instantiate(board == registry().end() ? std::string() : board->second.initial);
}

}  // namespace platform

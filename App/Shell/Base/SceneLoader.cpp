/*
 * Turns a storyboard name and a scene identifier into a controller, logging a failed load and
 * giving callers of pageOrEmpty a blank page instead of null.
 */
#include "App/Shell/Base/SceneLoader.h"

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/System/SystemLog.h"

namespace sweepora::SceneLoader {

void noteMissing(const std::string& storyboard, const std::string& identifier) {
    // The first argument is the once-only key, so each storyboard and scene pair has its own log
    // entry.
    platform::SystemLog::logOnce(
        "scene:" + storyboard + "/" + identifier,
        "Scene \"" + identifier + "\" of storyboard \"" + storyboard + "\" is not available; skipped");
}

std::shared_ptr<platform::Responder> instantiate(const std::string& storyboard, const std::string& identifier) {
    auto controller = platform::Storyboard(storyboard).instantiate(identifier);
    if (!controller) noteMissing(storyboard, identifier);
    return controller;
}

std::shared_ptr<platform::ViewController> pageOrEmpty(const std::string& storyboard, const std::string& identifier) {
    // A scene of another type fails the cast in instantiateAs and also ends in the blank page.
    if (auto page = instantiateAs<platform::ViewController>(storyboard, identifier)) return page;
    auto empty = std::make_shared<platform::ViewController>();
    empty->identifier = identifier;
    return empty;
}

}  // namespace sweepora::SceneLoader

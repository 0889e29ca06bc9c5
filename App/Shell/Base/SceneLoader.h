#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/Storyboard.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"

namespace platform {
class ViewController;
}

namespace sweepora::SceneLoader {

// Logs once that a scene is not available.
void noteMissing(const std::string& storyboard, const std::string& identifier);

// A new controller of the scene as a T; null when the storyboard, the scene or the type is missing,
// which is logged once per storyboard and scene, so a resource fault never stops the caller.
std::shared_ptr<platform::Responder> instantiate(const std::string& storyboard, const std::string& identifier);

template <typename T>
std::shared_ptr<T> instantiateAs(const std::string& storyboard, const std::string& identifier) {
    auto controller = std::dynamic_pointer_cast<T>(instantiate(storyboard, identifier));
    if (!controller) noteMissing(storyboard, identifier);
    return controller;
}

// A window scene: a Controller whose window, of `frame`, shows `content`, loaded. The window takes
// the size its content is laid out for and is never made smaller: a layout for one size is whole
// only from that size up.
template <typename Controller>
std::shared_ptr<platform::Responder> windowScene(const std::shared_ptr<platform::ViewController>& content,
                                                 platform::Rect frame, const std::string& identifier = {}) {
    auto window = platform::Window::make(frame);
    window->identifier = identifier;
    window->setContentViewController(content);
    window->setContentMinSize(window->frame().size);
    auto controller = std::make_shared<Controller>();
    controller->setWindow(window);
    controller->window();
    return controller;
}

// The same with a new Content.
template <typename Controller, typename Content>
std::shared_ptr<platform::Responder> windowScene(platform::Rect frame) {
    return windowScene<Controller>(std::make_shared<Content>(), frame);
}

// The page of the scene, or an empty page while that scene is not built yet (logged once).
std::shared_ptr<platform::ViewController> pageOrEmpty(const std::string& storyboard, const std::string& identifier);

}  // namespace sweepora::SceneLoader

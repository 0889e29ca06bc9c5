#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/WindowController.h"

namespace sweepora {

// The finders' settings windows: made once from storyboard "Main" and re-shown after a close, with
// a hidden title bar and a theme that follows the window's look (the content page prepares itself
// again on every change). The two members differ only in their title.
class ConfigureWindowController : public platform::WindowController {
public:
    using platform::WindowController::setWindow;
    void windowDidLoad() override;

protected:
    explicit ConfigureWindowController(std::string title) : title_(std::move(title)) {}
    // The window's style and title.
    void setWindow();

private:
    std::string title_;
};

class DuplicateConfigureWindowController : public ConfigureWindowController {
public:
    DuplicateConfigureWindowController() : ConfigureWindowController("Duplicate Configure") {}
    // The shared instance, set when its window loads.
    static std::shared_ptr<DuplicateConfigureWindowController>& windowController();
    void windowDidLoad() override;
};

class SimilarConfigureWindowController : public ConfigureWindowController {
public:
    SimilarConfigureWindowController() : ConfigureWindowController("Similar Configure") {}
    static std::shared_ptr<SimilarConfigureWindowController>& windowController();
    void windowDidLoad() override;
};

}  // namespace sweepora

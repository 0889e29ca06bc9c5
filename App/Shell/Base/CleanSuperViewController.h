#pragma once
#include <memory>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora {

// Base of the pages of a clean feature window. The window hands itself to its root page as
// `windowDelegate`; the pages read and write the feature through it. Held weakly: the clean home
// page's cache keeps the window alive for the rest of the process.
class CleanSuperViewController : public platform::ViewController {
public:
    std::shared_ptr<CleanWindowControllerProtocol> windowDelegate() const { return windowDelegate_.lock(); }
    void setWindowDelegate(const std::shared_ptr<CleanWindowControllerProtocol>& window) { windowDelegate_ = window; }

private:
    std::weak_ptr<CleanWindowControllerProtocol> windowDelegate_;
};

}  // namespace sweepora

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AppKit/Responder.h"

namespace platform {

class View;

// Raw values of AppKit's view-controller transition options.
enum TransitionOptions : unsigned {
    transitionNone = 0,
    transitionCrossfade = 0x1,
    transitionSlideUp = 0x10,
    transitionSlideDown = 0x20,
    transitionSlideLeft = 0x40,
    transitionSlideRight = 0x80,
    transitionSlideForward = 0x140,
    transitionSlideBackward = 0x180,
    transitionAllowUserInteraction = 0x1000,
};

// Owns one view (loaded on first use) and the controllers of parts of it.
class ViewController : public Responder {
public:
    ViewController() = default;
    explicit ViewController(std::string nibName) : nibName(std::move(nibName)) {}

    // Loads the view (loadView unless one was set, then viewDidLoad) the first time it is asked for.
    std::shared_ptr<View> view();
    void setView(std::shared_ptr<View> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    // Makes an empty view; storyboard factories set the scene's view before it is asked for.
    virtual void loadView();

    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    virtual void viewWillLayout() {}
    virtual void viewDidLayout() {}

    // Runs the appearance callbacks when the view goes on or off screen, and passes them on to the
    // children whose views lie inside this one. Repeated calls in one direction do nothing.
    void beginAppearance(bool appearing);
    bool isAppeared() const { return appeared_; }

    // ----- Children -----
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    void addChild(const std::shared_ptr<ViewController>& child);
    void insertChild(const std::shared_ptr<ViewController>& child, std::size_t index);
    void removeChild(std::size_t index);
    void removeFromParent();

    // Swaps `from`'s view for `to`'s in their superview (both children of this controller); the
    // options say how it should look: slides left, right, up and down are drawn as a ViewSlide on the
    // animation clock (the tree is final at once). Completion runs once the new view is in place.
    virtual void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                            unsigned options, std::function<void()> completion = {});
    unsigned lastTransitionOptions() const { return lastTransitionOptions_; }

    // Presentation as a sheet of this controller's window.
    void presentAsSheet(const std::shared_ptr<ViewController>& controller);
    void dismiss(const std::shared_ptr<ViewController>& controller);
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& presentedViewControllers() const { return presented_; }

    std::string title;
    std::string nibName;
    std::string identifier;

private:
    std::shared_ptr<View> view_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::weak_ptr<ViewController> presenting_;
    std::vector<std::shared_ptr<ViewController>> presented_;
    bool appeared_ = false;
    bool loaded_ = false;
    unsigned lastTransitionOptions_ = transitionNone;
};

}  // namespace platform

/*
 * Loads a controller's view on demand, passes appearance callbacks down the tree of child
 * controllers, swaps one child's view for another's and shows other controllers as sheets. Asking
 * for view() may itself build the view and run viewDidLoad. A parent holds its children strongly
 * and they point back weakly; sheets follow the same pattern through presented_ and presenting_.
 * Linking a view, a child or a sheet uses shared_from_this, so the controller must already be
 * owned by a shared_ptr.
 */
#include "Platform/AppKit/ViewController.h"

#include <algorithm>

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewSlide.h"
#include "Platform/AppKit/Window.h"

namespace platform {

std::shared_ptr<View> ViewController::view() {
    // A scene's factory may have set the view already; it still hears viewDidLoad on first use.
    if (!loaded_) {
        // Set before loading starts, so a loadView or viewDidLoad that asks for view() again gets
        // the current view instead of loading a second time.
        loaded_ = true;
        if (!view_) loadView();
        // Covers an override of loadView that returns without setting a view.
        if (!view_) setView(View::make());
        viewDidLoad();
    }
    return view_;
}

// Null detaches the old view and leaves the controller without one; once loaded_ is set, view()
// then returns null and does not load again.
void ViewController::setView(std::shared_ptr<View> view) {
    if (view_) view_->setViewController(nullptr);
    view_ = std::move(view);
    if (!view_) return;
    view_->setViewController(shared_from_this());
    view_->attachNextResponder(view_->superview() ? std::static_pointer_cast<Responder>(view_->superview())
                                                  : std::shared_ptr<Responder>(view_->window()));
}

void ViewController::loadView() { setView(View::make()); }

// Callbacks nest: a parent's "will" runs before its children's callbacks and its "did" after them.
void ViewController::beginAppearance(bool appearing) {
    if (appearing == appeared_) return;
    const auto own = view();
    const auto inside = [&](const std::shared_ptr<ViewController>& child) {
        return child->isViewLoaded() && child->view()->isDescendantOf(*own);
    };
    if (appearing) {
        viewWillAppear();
        appeared_ = true;
        // Works on a copy of the list, so a callback may add or remove children without upsetting
        // the loop.
        for (const auto& child : std::vector(children_))
            if (inside(child)) child->beginAppearance(true);
        viewDidAppear();
    } else {
        viewWillDisappear();
        // Needs no test of where the child's view lies: a child that never appeared returns at
        // once from the check at the top.
        for (const auto& child : std::vector(children_)) child->beginAppearance(false);
        appeared_ = false;
        viewDidDisappear();
    }
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child) { insertChild(child, children_.size()); }

void ViewController::insertChild(const std::shared_ptr<ViewController>& child, std::size_t index) {
    if (!child || child.get() == this) return;
    // Leaves the old parent first, which may be this controller, so the index is clamped only
    // afterwards. With children A, B, C, inserting A at 3 first leaves B, C, then clamps 3 to 2
    // and gives B, C, A.
    child->removeFromParent();
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = sharedAs<ViewController>();
}

void ViewController::removeChild(std::size_t index) {
    if (index >= children_.size()) return;
    // Cleared before the erase, which may drop the last reference to the child.
    children_[index]->parent_.reset();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ViewController::removeFromParent() {
    const auto p = parent();
    if (!p) return;
    const auto it = std::find(p->children_.begin(), p->children_.end(), shared_from_this());
    if (it != p->children_.end()) p->removeChild(static_cast<std::size_t>(it - p->children_.begin()));
}

namespace {
// Sliding left brings the new view in from the right edge, sliding up from the bottom edge; forward
// and backward carry the left and right bits.
void slide(const std::shared_ptr<View>& container, const std::shared_ptr<View>& oldView,
           const std::shared_ptr<View>& newView, unsigned options) {
    const bool left = options & transitionSlideLeft;
    const bool right = options & transitionSlideRight;
    const bool up = options & transitionSlideUp;
    const bool down = options & transitionSlideDown;
    const Size size = newView->frame().size;
    // Both or neither of a pair means no slide on that axis, and a horizontal slide wins over a
    // vertical one. Forward is 0x140, which contains 0x40 (left) but not 0x80 (right), so the new
    // view starts one width to the right.
    if (left != right)
        ViewSlide::begin(container, oldView, newView, {left ? size.width : -size.width, 0});
    else if (up != down)
        ViewSlide::begin(container, oldView, newView, {0, up ? -size.height : size.height});
}
}  // namespace

void ViewController::transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                                unsigned options, std::function<void()> completion) {
    lastTransitionOptions_ = options;
    if (from && to && from != to) {
        const auto oldView = from->view();
        const auto newView = to->view();
        if (const auto container = oldView->superview()) {
            // Read before the old controller disappears, since that call clears the flag.
            const bool onScreen = from->isAppeared();
            if (onScreen) from->beginAppearance(false);
            // The new view takes over the old one's place and resizing behaviour before the swap;
            // slide() then reads its distance from this frame.
            newView->setFrame(oldView->frame());
            newView->autoresizingMask = oldView->autoresizingMask;
            container->replaceSubview(oldView, newView);
            slide(container, oldView, newView, options);
            // Runs after the swap, so the appearance callbacks find the new view already in the
            // container.
            if (onScreen) to->beginAppearance(true);
        }
    }
    // Called even when nothing was swapped, and without waiting for a slide to finish.
    if (completion) completion();
}

void ViewController::presentAsSheet(const std::shared_ptr<ViewController>& controller) {
    const auto parentWindow = view()->window();
    if (!controller || !parentWindow) return;
    const auto content = controller->view();
    auto sheet = Window::make(content->frame(), windowStyleTitled);
    // The sheet is not visible yet, so this runs no appearance callbacks; they come when
    // beginSheet orders it front, by which time presenting_ is set.
    sheet->setContentViewController(controller);
    controller->presenting_ = sharedAs<ViewController>();
    presented_.push_back(controller);
    parentWindow->beginSheet(sheet, {});
}

void ViewController::dismiss(const std::shared_ptr<ViewController>& controller) {
    const auto it = std::find(presented_.begin(), presented_.end(), controller);
    // A controller that this one did not present is ignored.
    if (it == presented_.end()) return;
    presented_.erase(it);
    controller->presenting_.reset();
    const auto sheet = controller->view()->window();
    if (const auto parentWindow = view()->window(); sheet && parentWindow) parentWindow->endSheet(sheet);
}

}  // namespace platform

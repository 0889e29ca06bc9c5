/*
 * Keeps a window's frame, visibility, content and focus, and routes events from the platform into
 * its view tree. State changes are reported to an optional presenter shared by all windows, while
 * delegates and the notification center hear of resizes, closing and sheets. sendEvent is the
 * entry for keys and the mouse: keys go to the first responder, a press picks the view that gets
 * the following drags, and pointer moves update the tracking areas. Sheets are ordinary windows
 * linked to their parent, and closing one goes through the parent's endSheet. Much of this uses
 * shared_from_this, so windows should be created with make().
 */
#include "Platform/AppKit/Window.h"

#include <algorithm>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/WindowPresenter.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace platform {

namespace {
// A function-local static, built on first use, so it does not depend on the order in which files
// are initialized. It stays null until setPresenter is called, which is why callers test
// presenter() first.
std::shared_ptr<WindowPresenter>& presenterSlot() {
    static std::shared_ptr<WindowPresenter> p;
    return p;
}

using TrackedAreas = std::vector<std::pair<std::shared_ptr<View>, std::shared_ptr<TrackingArea>>>;

void collectTracking(const std::shared_ptr<View>& view, TrackedAreas& out) {
    // A hidden view hides its whole subtree, so the areas of its subviews are left out too.
    if (view->isHidden()) return;
    for (const auto& area : view->trackingAreas()) out.emplace_back(view, area);
    for (const auto& sub : view->subviews()) collectTracking(sub, out);
}

// The tracking areas of the visible views under `root`, each with its view.
TrackedAreas trackedAreas(const std::shared_ptr<View>& root) {
    // The list holds shared pointers to views and areas, so handlers called while looping over it
    // may change the view tree.
    TrackedAreas areas;
    if (root) collectTracking(root, areas);
    return areas;
}

bool isMouseDown(EventType t) {
    return t == EventType::leftMouseDown || t == EventType::rightMouseDown || t == EventType::otherMouseDown;
}
bool isMouseUp(EventType t) {
    return t == EventType::leftMouseUp || t == EventType::rightMouseUp || t == EventType::otherMouseUp;
}

// Registered types a drag can satisfy; a file URL is a URL.
bool accepts(const View& view, const Pasteboard& pasteboard) {
    // The match runs one way: a view registered for URLs takes a file URL, but one registered for
    // file URLs does not take a plain URL.
    for (const auto& registered : view.registeredDraggedTypes())
        for (const auto& offered : pasteboard.types())
            if (registered == offered || (registered == PasteboardType::url && offered == PasteboardType::fileURL))
                return true;
    return false;
}
}  // namespace

// The values are AppKit's own notification names. Where they are posted below, the window is
// passed along so that an observer can tell which one it concerns.
const char* const Window::didResizeNotification = "NSWindowDidResizeNotification";
const char* const Window::didEndLiveResizeNotification = "NSWindowDidEndLiveResizeNotification";
const char* const Window::didEndSheetNotification = "NSWindowDidEndSheetNotification";
const char* const Window::willCloseNotification = "NSWindowWillCloseNotification";
const char* const Window::didBecomeKeyNotification = "NSWindowDidBecomeKeyNotification";
const char* const Window::didBecomeMainNotification = "NSWindowDidBecomeMainNotification";

std::shared_ptr<Window> Window::make(Rect contentRect, unsigned styleMask) {
    auto window = std::make_shared<Window>(contentRect, styleMask);
    // Done here and not in the constructor, because setContentView calls shared_from_this, which
    // works only once a shared_ptr owns the window.
    window->setContentView(View::make());
    Application::shared().registerWindow(window);
    return window;
}

Window::Window(Rect contentRect, unsigned styleMask) : frame_(contentRect), styleMask_(styleMask) {}

Window::~Window() = default;

void Window::setPresenter(std::shared_ptr<WindowPresenter> presenter) { presenterSlot() = std::move(presenter); }
WindowPresenter* Window::presenter() { return presenterSlot().get(); }

// Lets the presenter bring the real window in line with the new state and asks for a redraw.
void Window::notifyChange() {
    if (presenter()) presenter()->windowDidChange(*this);
    RenderInvalidation::markDirty();
}

void Window::setFrame(const Rect& wanted, bool) {
    Rect frame = wanted;
    // Each side is raised to the minimum separately, and the resize test below uses the raised
    // size. A request that ends at the current size therefore counts as a move only.
    frame.size = {std::max(frame.size.width, contentMinSize_.width), std::max(frame.size.height, contentMinSize_.height)};
    const bool resized = frame.size != frame_.size;
    frame_ = frame;
    // The content view sits at the window's own origin, so it has to follow a new size but not a
    // new position.
    if (contentView_ && resized) contentView_->setFrame({0, 0, frame.size.width, frame.size.height});
    notifyChange();
    // A plain move still reaches the presenter, but neither the delegate nor observers hear of a
    // resize.
    if (!resized) return;
    if (const auto d = delegate()) d->windowDidResize(*this);
    NotificationCenter::defaultCenter().post(didResizeNotification, this);
}

void Window::setContentMinSize(Size size) {
    contentMinSize_ = size;
    // Applies the new minimum to the current frame at once: a 300 by 200 window given a minimum of
    // 400 by 150 becomes 400 by 200.
    setFrame(frame_);
}

void Window::endLiveResize() {
    if (const auto d = delegate()) d->windowDidEndLiveResize(*this);
    NotificationCenter::defaultCenter().post(didEndLiveResizeNotification, this);
}

void Window::center() {
    // On a 1440 by 900 screen at the origin, a 400 by 300 window lands at x 720 - 200 = 520 and y
    // 450 - 150 = 300.
    const Rect screen = Screen::mainFrame();
    setFrame({screen.midX() - frame_.size.width / 2, screen.midY() - frame_.size.height / 2, frame_.size.width, frame_.size.height});
}

void Window::setTitle(std::string title) {
    title_ = std::move(title);
    notifyChange();
}

void Window::setStyleMask(unsigned mask) {
    styleMask_ = mask;
    notifyChange();
}

// The old view is cut off from the responder chain and the window before the new one is linked.
// Null leaves the window without content, which the other methods allow for.
void Window::setContentView(std::shared_ptr<View> view) {
    if (contentView_) {
        contentView_->attachNextResponder(nullptr);
        contentView_->setWindowRecursively(nullptr);
    }
    contentView_ = std::move(view);
    if (!contentView_) return;
    // The view may still sit inside another view; as a window's content it is the root of its
    // tree.
    contentView_->removeFromSuperview();
    contentView_->setFrame({0, 0, frame_.size.width, frame_.size.height});
    contentView_->autoresizingMask = viewWidthSizable | viewHeightSizable;
    contentView_->attachNextResponder(shared_from_this());
    contentView_->setWindowRecursively(std::static_pointer_cast<Window>(shared_from_this()));
    RenderInvalidation::markDirty();
}

void Window::setContentViewController(std::shared_ptr<ViewController> controller) {
    // The outgoing controller disappears while its view is still in the window. Hidden windows
    // skip this, as orderOut has already run it or the view never appeared.
    if (contentViewController_ && visible_) contentViewController_->beginAppearance(false);
    contentViewController_ = std::move(controller);
    // Passing null drops the controller but leaves its view in place as the content view.
    if (!contentViewController_) return;
    const auto view = contentViewController_->view();
    // The window takes on the view's size here, before setContentView stretches the view to the
    // window's frame; the other way round, the view's own size would be lost. An empty view keeps
    // the window's size.
    if (!view->frame().isEmpty()) frame_.size = view->frame().size;
    setContentView(view);
    notifyChange();
    if (visible_) contentViewController_->beginAppearance(true);
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }
bool Window::isMainWindow() const { return Application::shared().mainWindow().get() == this; }

void Window::miniaturize() {
    // Miniaturizing leaves visible_ set and runs no appearance callbacks; orderFront clears the
    // flag again.
    if (!visible_ || miniaturized_ || !(styleMask_ & windowStyleMiniaturizable)) return;
    miniaturized_ = true;
    notifyChange();
}

void Window::zoom() {
    if (!(styleMask_ & windowStyleResizable)) return;
    const Rect area = Screen::visibleFrame();
    const Rect largest = presenter() ? presenter()->largestContentFrame(*this, area) : area;
    // Raised to the minimum just as setFrame does, so the next call recognizes the size. If the
    // largest frame is 800 by 500 and the minimum 900 by 400, the window becomes 900 by 500, and
    // that is what is compared.
    const Size zoomed{std::max(largest.width(), contentMinSize_.width), std::max(largest.height(), contentMinSize_.height)};
    // Back only from the zoomed size: a window resized since zooms again, from the frame it has now.
    if (unzoomedFrame_ && frame_.size == zoomed) {
        // Copied out first, since the reset destroys the stored frame.
        const Rect back = *unzoomedFrame_;
        unzoomedFrame_.reset();
        return setFrame(back);
    }
    unzoomedFrame_ = frame_;
    setFrame(largest);
}

void Window::orderFront() {
    // Remembered so that a window already on screen is raised without running its controller's
    // appearance callbacks again.
    const bool wasVisible = visible_;
    visible_ = true;
    miniaturized_ = false;
    const auto self = std::static_pointer_cast<Window>(shared_from_this());
    if (presenter()) presenter()->windowDidOrderFront(self);
    if (!wasVisible && contentViewController_) contentViewController_->beginAppearance(true);
    // Compares against the appearance last reported, so observers hear of a change made since
    // then.
    effectiveAppearanceMayHaveChanged();
    RenderInvalidation::markDirty();
}

void Window::makeKeyWindow() { Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this())); }
void Window::makeMainWindow() { Application::shared().setMainWindow(std::static_pointer_cast<Window>(shared_from_this())); }

void Window::makeKeyAndOrderFront() {
    orderFront();
    makeKeyWindow();
    // A sheet becomes key but not main, so its parent can stay the main window.
    if (!sheetParent()) makeMainWindow();
}

void Window::orderOut() {
    if (!visible_) return;
    // Runs while the window still counts as visible, mirroring orderFront, where visible_ is set
    // before the views appear.
    if (contentViewController_) contentViewController_->beginAppearance(false);
    visible_ = false;
    // Comes after visible_ is cleared, so the application sees the window as hidden when it
    // reacts.
    Application::shared().windowDidOrderOut(*this);
    if (presenter()) presenter()->windowDidOrderOut(*this);
    RenderInvalidation::markDirty();
}

// Lets the delegate refuse; without a delegate the window closes. close() itself does not ask.
void Window::performClose() {
    if (const auto d = delegate(); d && !d->windowShouldClose(*this)) return;
    close();
}

void Window::close() {
    // The delegate or an observer may let go of the last other reference, so the window keeps
    // itself alive until the method ends.
    const auto keep = shared_from_this();
    if (const auto d = delegate()) d->windowWillClose(*this);
    NotificationCenter::defaultCenter().post(willCloseNotification, this);
    // A sheet that closes itself ends its sheet, so its window takes input again.
    if (const auto parent = sheetParent()) return parent->endSheet(std::static_pointer_cast<Window>(keep));
    orderOut();
}

void Window::setAppearance(std::optional<Appearance> appearance) {
    appearance_ = std::move(appearance);
    effectiveAppearanceMayHaveChanged();
    RenderInvalidation::markDirty();
}

// An appearance set on the window overrides the application's.
Appearance Window::effectiveAppearance() const {
    return appearance_ ? *appearance_ : Application::shared().effectiveAppearance();
}

int Window::observeEffectiveAppearance(std::function<void(Window&)> handler) {
    // The starting point is recorded with the first observer; otherwise the next check would take
    // an unchanged appearance for a change. The handler is not called on registration.
    if (!observedAppearance_) observedAppearance_ = effectiveAppearance();
    const int token = nextObserver_++;
    appearanceObservers_[token] = std::move(handler);
    return token;
}

void Window::removeAppearanceObserver(int token) { appearanceObservers_.erase(token); }

void Window::effectiveAppearanceMayHaveChanged() {
    const Appearance now = effectiveAppearance();
    if (observedAppearance_ && *observedAppearance_ == now) return;
    // Stored before the handlers run, so one that triggers this check again finds nothing changed
    // and does not recurse.
    observedAppearance_ = now;
    // Handlers may add or remove observers while the loop walks this copy; one removed during the
    // round is still called this time.
    const auto snapshot = appearanceObservers_;
    for (const auto& [token, handler] : snapshot) handler(*this);
}

// With no responder set, or when it has been destroyed, the window itself takes the role, so the
// result is not null.
std::shared_ptr<Responder> Window::firstResponder() const {
    if (auto r = firstResponder_.lock()) return r;
    return std::const_pointer_cast<Responder>(shared_from_this());
}

bool Window::makeFirstResponder(const std::shared_ptr<Responder>& responder) {
    const auto current = firstResponder_.lock();
    if (current == responder) return true;
    // The current responder may refuse to give up focus, and then nothing changes.
    if (current && !current->resignFirstResponder()) return false;
    if (responder && responder.get() != this) {
        if (!responder->acceptsFirstResponder() || !responder->becomeFirstResponder()) {
            // The old responder has already resigned by now, so when the new one declines, focus
            // falls back to the window.
            firstResponder_.reset();
            return false;
        }
        firstResponder_ = responder;
    } else {
        firstResponder_.reset();
    }
    RenderInvalidation::markDirty();
    return true;
}

// The innermost view with a text wins; a view without one shows that of its nearest ancestor that
// has it.
std::string Window::toolTipAt(Point location) const {
    for (auto view = hitView(location); view; view = view->superview())
        if (!view->toolTip.empty()) return view->toolTip;
    return {};
}

std::shared_ptr<View> Window::hitView(Point location) const {
    return contentView_ ? contentView_->hitTest(location) : nullptr;
}

void Window::updateTracking(const Event& event) {
    for (const auto& [view, area] : trackedAreas(contentView_)) {
        // Converting to a null view gives window coordinates, the same space as the event's
        // location.
        const bool inside = view->convertRectTo(area->rect(), nullptr).contains(event.locationInWindow);
        const auto owner = area->owner();
        if (inside != area->isMouseInside()) {
            // Recorded even if there is no owner or it did not ask for these events, so the next
            // crossing is still detected correctly. The event that crosses the edge is reported as
            // entered or exited, not also as a move.
            area->setMouseInside(inside);
            if (!owner || !(area->options() & mouseEnteredAndExited)) continue;
            Event e = event;
            e.type = inside ? EventType::mouseEntered : EventType::mouseExited;
            e.trackingArea = area;
            inside ? owner->mouseEntered(e) : owner->mouseExited(e);
        } else if (inside && owner && (area->options() & mouseMovedTracking) && event.type == EventType::mouseMoved) {
            owner->mouseMoved(event);
        }
    }
}

// Ends tracking when the pointer is gone and no event inside the window can show it. The exit
// events are built here and carry the last known location.
void Window::mouseLeftWindow() {
    for (const auto& [view, area] : trackedAreas(contentView_)) {
        if (!area->isMouseInside()) continue;
        area->setMouseInside(false);
        if (const auto owner = area->owner(); owner && (area->options() & mouseEnteredAndExited)) {
            Event e;
            e.type = EventType::mouseExited;
            e.locationInWindow = lastMouse_;
            e.window = std::static_pointer_cast<Window>(shared_from_this());
            e.trackingArea = area;
            owner->mouseExited(e);
        }
    }
}

void Window::sendEvent(Event event) {
    const auto self = std::static_pointer_cast<Window>(shared_from_this());
    event.window = self;
    const EventType t = event.type;
    if (t == EventType::keyDown || t == EventType::keyUp || t == EventType::flagsChanged) {
        // Command shortcuts are offered to the view tree first, then to the main menu, and reach
        // the first responder as a normal key only if neither takes them.
        if (t == EventType::keyDown && (event.modifierFlags & commandKey)) {
            if (contentView_ && contentView_->performKeyEquivalent(event)) return;
            // Then the application's menus, as in a window that shows no menu bar of its own.
            const auto menu = Application::shared().mainMenu();
            if (menu && menu->performKeyEquivalent(event.charactersIgnoringModifiers, event.modifierFlags)) return;
        }
        const auto target = firstResponder();
        if (t == EventType::keyDown) target->keyDown(event);
        else if (t == EventType::keyUp) target->keyUp(event);
        else target->flagsChanged(event);
        return;
    }
    // Scrolls and swipes leave the remembered position alone; mouseLeftWindow reports it later.
    if (t != EventType::scrollWheel && t != EventType::swipe) lastMouse_ = event.locationInWindow;
    if (isMouseDown(t)) {
        // The loop below climbs from the hit view to the root and asks ancestors about the current
        // candidate. One that refuses becomes the candidate itself, so the outermost refusal
        // decides.
        auto view = hitView(event.locationInWindow);
        if (!view) return;
        // A table or outline may keep a click for itself instead of its row's control.
        for (auto ancestor = view->superview(); ancestor; ancestor = ancestor->superview())
            if (!ancestor->validateProposedFirstResponder(view, event)) view = ancestor;
        // Held weakly, so a view destroyed during the press simply gets no further events.
        mouseDownView_ = view;
        if (t == EventType::leftMouseDown) {
            // Focus moves before the view sees the click. The result is ignored: the click is
            // delivered even if the previous responder keeps focus.
            if (view->acceptsFirstResponder()) makeFirstResponder(view);
            if (!isKeyWindow() && visible_) makeKeyWindow();
            view->mouseDown(event);
        } else if (t == EventType::rightMouseDown) {
            view->rightMouseDown(event);
        }
        updateTracking(event);
        return;
    }
    if (isMouseUp(t) || t == EventType::leftMouseDragged || t == EventType::rightMouseDragged) {
        // The view that took the press gets the drags too, even after the pointer has left its
        // bounds.
        const auto view = mouseDownView_.lock();
        if (view) {
            if (t == EventType::leftMouseUp) view->mouseUp(event);
            else if (t == EventType::rightMouseUp) view->rightMouseUp(event);
            else view->mouseDragged(event);
        }
        if (isMouseUp(t)) mouseDownView_.reset();
        updateTracking(event);
        return;
    }
    if (t == EventType::mouseMoved) {
        updateTracking(event);
        return;
    }
    if (t == EventType::scrollWheel || t == EventType::swipe) {
        auto view = hitView(event.locationInWindow);
        // Over empty space the window itself receives the scroll or swipe.
        std::shared_ptr<Responder> target = view ? std::static_pointer_cast<Responder>(view) : shared_from_this();
        t == EventType::scrollWheel ? target->scrollWheel(event) : target->swipe(event);
    }
}

// Keys also arrive here directly when no first responder is set, because firstResponder() then
// returns the window. A key that matches no equivalent is dropped.
void Window::keyDown(const Event& event) {
    // End of the responder chain: the key may still be a button's equivalent (Return, Escape).
    if (contentView_) contentView_->performKeyEquivalent(event);
}

// Climbs from the view under the pointer to the first one registered for a type on the pasteboard,
// so a container can take drops aimed at its subviews. The info must carry a pasteboard.
std::shared_ptr<View> Window::dropTarget(const DraggingInfo& info) const {
    for (auto view = hitView(info.draggingLocation); view; view = view->superview())
        if (accepts(*view, *info.draggingPasteboard)) return view;
    return nullptr;
}

// Entering needs no path of its own: with no earlier target, draggingUpdated sees a change and
// sends draggingEntered to the view.
unsigned Window::draggingEntered(const DraggingInfo& info) { return draggingUpdated(info); }

unsigned Window::draggingUpdated(const DraggingInfo& info) {
    const auto target = dropTarget(info);
    const auto previous = dragTarget_.lock();
    if (target != previous) {
        // The old target hears that the drag left before the new one hears that it entered.
        if (previous) previous->draggingExited(&info);
        dragTarget_ = target;
        if (!target) return dragOperationNone;
        const unsigned op = target->draggingEntered(info);
        target->noteDragOperation(op);
        return op;
    }
    return target ? target->draggingUpdated(info) : dragOperationNone;
}

void Window::draggingExited(const DraggingInfo& info) {
    if (const auto target = dragTarget_.lock()) target->draggingExited(&info);
    dragTarget_.reset();
}

bool Window::performDragOperation(const DraggingInfo& info) {
    const auto target = dragTarget_.lock() ? dragTarget_.lock() : dropTarget(info);
    // Cleared before the target is called, so the drag is over for the window whichever way the
    // drop ends.
    dragTarget_.reset();
    if (!target) return false;
    // A target may still refuse here, and concludeDragOperation runs only after a drop that was
    // taken.
    if (!target->prepareForDragOperation(info)) return false;
    const bool taken = target->performDragOperation(info);
    if (taken) target->concludeDragOperation(&info);
    return taken;
}

void Window::beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(long)> completion) {
    if (!sheet) return;
    sheet_ = sheet;
    // The link is in place before the sheet is shown, so code that runs as it appears can already
    // find its parent.
    sheet->sheetParent_ = std::static_pointer_cast<Window>(shared_from_this());
    sheetCompletion_ = std::move(completion);
    sheet->orderFront();
    sheet->makeKeyWindow();
}

void Window::endSheet(const std::shared_ptr<Window>& sheet, long response) {
    if (!sheet || sheet != sheet_) return;
    // The completion is moved out and the links are cleared before anything is called, so the
    // completion may begin another sheet on this window.
    auto completion = std::move(sheetCompletion_);
    sheet_.reset();
    sheet->sheetParent_.reset();
    sheet->orderOut();
    // Input returns to the parent before the completion runs, but a hidden parent is not made key.
    if (visible_) makeKeyWindow();
    if (completion) completion(response);
    if (const auto d = delegate()) d->windowDidEndSheet(*this);
    NotificationCenter::defaultCenter().post(didEndSheetNotification, this);
}

}  // namespace platform

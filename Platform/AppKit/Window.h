#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/DraggingInfo.h"
#include "Platform/AppKit/Geometry.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/AppKit/Responder.h"
#include "Platform/AppKit/WindowDelegate.h"

namespace platform {

class View;
class ViewController;
class WindowController;
class WindowPresenter;

// Raw values of AppKit's window style mask.
enum WindowStyleMask : unsigned {
    windowStyleBorderless = 0,
    windowStyleTitled = 1 << 0,
    windowStyleClosable = 1 << 1,
    windowStyleMiniaturizable = 1 << 2,
    windowStyleResizable = 1 << 3,
    windowStyleFullSizeContentView = 1 << 15,
};

// A window: its frame in screen points, one content view filling it, and the event routing of
// its view tree (first responder, hit testing, tracking areas, drags).
class Window : public Responder {
public:
    static std::shared_ptr<Window> make(Rect contentRect,
                                        unsigned styleMask = windowStyleTitled | windowStyleClosable |
                                                             windowStyleMiniaturizable | windowStyleResizable);
    explicit Window(Rect contentRect, unsigned styleMask);
    ~Window() override;

    // ----- Frame and look -----
    Rect frame() const { return frame_; }
    void setFrame(const Rect& frame, bool display = true);
    void setContentSize(Size size) { setFrame({frame_.origin, size}); }
    void setFrameOrigin(Point origin) { setFrame({origin, frame_.size}); }
    // Centres the window on the main screen.
    void center();
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    unsigned styleMask() const { return styleMask_; }
    void setStyleMask(unsigned mask);
    bool titlebarAppearsTransparent = false;
    bool titleVisible = true;
    bool isMovableByWindowBackground = false;
    bool hasShadow = true;
    // The whole window's opacity, 0 to 1.
    double alphaValue = 1.0;
    std::optional<Color> backgroundColor;
    std::string identifier;
    // The smallest size the content may take (the frame here is the content's rectangle): a resize,
    // by code or on the desktop, stops there. Setting it grows a smaller window.
    Size contentMinSize() const { return contentMinSize_; }
    void setContentMinSize(Size size);
    // Above 0 the window floats over the others (popovers use popUpMenuWindowLevel).
    int level = normalWindowLevel;
    static constexpr int normalWindowLevel = 0;
    static constexpr int floatingWindowLevel = 3;
    static constexpr int popUpMenuWindowLevel = 101;

    // ----- Content -----
    std::shared_ptr<View> contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<View> view);
    std::shared_ptr<ViewController> contentViewController() const { return contentViewController_; }
    // Its view becomes the content view (loaded now) and the window takes the view's size.
    void setContentViewController(std::shared_ptr<ViewController> controller);
    std::shared_ptr<WindowController> windowController() const { return windowController_.lock(); }
    void setWindowController(const std::shared_ptr<WindowController>& controller) { windowController_ = controller; }
    std::shared_ptr<WindowDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<WindowDelegate>& delegate) { delegate_ = delegate; }

    // ----- Ordering -----
    bool isVisible() const { return visible_; }
    bool isKeyWindow() const;
    bool isMainWindow() const;
    void makeKeyAndOrderFront();
    void orderFront();
    void orderOut();
    void makeKeyWindow();
    void makeMainWindow();
    // Asks the delegate (windowShouldClose) first, as the close button does.
    void performClose();
    // Into the dock (the task bar here) and back; ordering it front brings it back too.
    void miniaturize();
    bool isMiniaturized() const { return miniaturized_; }
    // Between the frame it had and the largest the screen's work area holds with what the backend
    // puts around the content (Screen::visibleFrame, WindowPresenter::largestContentFrame). Zoomed
    // and resized since, it zooms again and a second Zoom brings back the resized frame.
    void zoom();
    void close();

    // ----- Appearance -----
    std::optional<Appearance> appearance() const { return appearance_; }
    void setAppearance(std::optional<Appearance> appearance);
    Appearance effectiveAppearance() const;
    // Observes effectiveAppearance: the handler runs after each change. Returns a token.
    int observeEffectiveAppearance(std::function<void(Window&)> handler);
    void removeAppearanceObserver(int token);
    void effectiveAppearanceMayHaveChanged();

    // ----- Responders and events -----
    std::shared_ptr<Responder> firstResponder() const;
    bool makeFirstResponder(const std::shared_ptr<Responder>& responder);
    // Routes one event to its view: mouse to the view under it (drags and the release to the view
    // that took the press), keys to the first responder, entered/exited to tracking-area owners.
    void sendEvent(Event event);
    // The pointer left the window: every tracking area it was in hears mouseExited.
    void mouseLeftWindow();
    Point mouseLocationOutsideOfEventStream() const { return lastMouse_; }
    // The tool tip of the view under `location` (window coordinates), or of the nearest view
    // around it that has one; empty when none has.
    std::string toolTipAt(Point location) const;
    void keyDown(const Event& event) override;

    // ----- Dragging destinations (locations in window coordinates) -----
    unsigned draggingEntered(const DraggingInfo& info);
    unsigned draggingUpdated(const DraggingInfo& info);
    void draggingExited(const DraggingInfo& info);
    // Prepares and performs the drop on the view under the drag; true when it was taken.
    bool performDragOperation(const DraggingInfo& info);

    // ----- Sheets -----
    void beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(long response)> completion);
    void endSheet(const std::shared_ptr<Window>& sheet, long response = modalResponseStop);
    std::shared_ptr<Window> attachedSheet() const { return sheet_; }
    std::shared_ptr<Window> sheetParent() const { return sheetParent_.lock(); }

    // Posted on the default notification centre with the window as object.
    static const char* const didResizeNotification;        // "NSWindowDidResizeNotification"
    static const char* const didEndLiveResizeNotification; // "NSWindowDidEndLiveResizeNotification"
    static const char* const didEndSheetNotification;      // "NSWindowDidEndSheetNotification"
    static const char* const willCloseNotification;        // "NSWindowWillCloseNotification"
    static const char* const didBecomeKeyNotification;     // "NSWindowDidBecomeKeyNotification"
    static const char* const didBecomeMainNotification;    // "NSWindowDidBecomeMainNotification"
    // The user stopped resizing (the backend calls it; setFrame from code is not a live resize).
    void endLiveResize();

    static void setPresenter(std::shared_ptr<WindowPresenter> presenter);
    static WindowPresenter* presenter();

private:
    void notifyChange();
    void updateTracking(const Event& event);
    std::shared_ptr<View> dropTarget(const DraggingInfo& info) const;
    std::shared_ptr<View> hitView(Point location) const;

    Rect frame_;
    unsigned styleMask_;
    std::string title_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<ViewController> contentViewController_;
    std::weak_ptr<WindowController> windowController_;
    std::weak_ptr<WindowDelegate> delegate_;
    bool visible_ = false;
    bool miniaturized_ = false;
    Size contentMinSize_;
    std::optional<Rect> unzoomedFrame_;
    std::optional<Appearance> appearance_;
    std::optional<Appearance> observedAppearance_;
    std::map<int, std::function<void(Window&)>> appearanceObservers_;
    int nextObserver_ = 1;
    std::weak_ptr<Responder> firstResponder_;
    std::weak_ptr<View> mouseDownView_;
    Point lastMouse_;
    std::weak_ptr<View> dragTarget_;
    std::shared_ptr<Window> sheet_;
    std::weak_ptr<Window> sheetParent_;
    std::function<void(long)> sheetCompletion_;
};

}  // namespace platform

#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/Geometry.h"
#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/RenderInvalidation.h"

class QDropEvent;
class QHelpEvent;
class QMenuBar;
class QWheelEvent;

namespace platform {

class TextField;
class Window;

// The Qt widget that shows one window: paints it and turns Qt's input into the window's events.
// A titled window shows the application's main menu in a menu bar above its content. The content
// is a child widget of its own, the window's frame placed on the screen where the frame says:
// it is painted and takes pointer, wheel, key and drag events in its own pixels, so what is drawn
// and what is hit agree whatever the menu bar's height.
class WindowHost : public QWidget {
public:
    explicit WindowHost(const std::shared_ptr<Window>& window);
    ~WindowHost() override;
    std::shared_ptr<Window> window() const { return window_.lock(); }
    // Takes the window's title, frame, level and flags, and the main menu.
    void sync();
    // Rebuilds the menu bar when the main menu changed since it was built.
    void refreshMenuBar();
    // Null when the window shows no menu bar.
    QMenuBar* menuBar() const { return menuBar_; }
    // The child that draws the window's content and takes its input.
    QWidget* content() const { return content_; }
    // Where the window's content is drawn, in this widget's pixels.
    QRect contentRect() const;
    // The largest content frame inside `area` with the menu bar and the window manager's frame
    // around it also inside.
    Rect largestContentFrame(const Rect& area) const;
    // Repaints where the marked views and layers were and are now (all of it when `marks` says so),
    // of a window laid out before the marks were taken.
    void repaintChanged(const RenderInvalidation::Marks& marks);
    // Repaints all of the content: soon, or before returning.
    void updateContent();
    void repaintContent();

protected:
    // The content's events.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool contentEvent(QEvent* event);
    void paintContent(QPaintEvent* event);
    void sendMouse(QMouseEvent* event, int type, int clickCount);
    void sendKey(QKeyEvent* event, bool down);
    // What an input method composed, as the key that types it.
    void sendComposed(const QString& text);
    // The text field being edited in the content, if one is, and its caret.
    std::shared_ptr<TextField> editedField() const;
    QRectF editedCaret() const;
    void sendDrag(QDropEvent* event, int phase);
    // The phase a wheel event without one stands for.
    EventPhase bareWheelPhase(const QWheelEvent& wheel);
    bool showToolTip(QHelpEvent* event);
    void attachToSheetParent(const std::shared_ptr<Window>& parent);
    // Gives the host the window's frame with the menu bar above it, then lays it out.
    void placeOnScreen();
    // Puts the menu bar at the top and the content below it.
    void layOut();
    // The menu bar's height: what its titles need, and never less than titles in any of the
    // application's scripts need; 0 without a bar.
    int barHeight() const;
    // The model's window takes the content's new size (a resize by the desktop or a taller bar).
    void followContentSize();
    QRect contentGeometry() const;
    QWidget* content_ = nullptr;
    std::weak_ptr<Window> window_;
    bool syncing_ = false;
    QMenuBar* menuBar_ = nullptr;
    std::string menuSignature_;
    // The look the menu bar was last given.
    std::optional<Appearance> menuBarLook_;
    // Where the views and layers are as the last repaint asked for them.
    PaintExtents shown_;
    std::uint64_t shownGeneration_ = 0;
    // Every change since `shown_` was measured is in the marks the backend hands over next: a hidden
    // window, or one the backend repaints whole, misses some.
    bool shownFollowsMarks_ = false;
    // When the last wheel event without a phase came, and whether its run of scrolls began a
    // sideways gesture.
    std::optional<unsigned long> lastBareWheel_;
    bool sidewaysBegun_ = false;
};

}  // namespace platform

#include "Platform/AppKit/Qt/WindowHost.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/QtMenus.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace platform {

namespace {
unsigned modifiers(Qt::KeyboardModifiers m) {
    unsigned flags = 0;
    if (m & Qt::ShiftModifier) flags |= shiftKey;
    // Control stands in for the command key on this platform; Meta for control.
    if (m & Qt::ControlModifier) flags |= commandKey;
    if (m & Qt::MetaModifier) flags |= controlKey;
    if (m & Qt::AltModifier) flags |= optionKey;
    return flags;
}

// AppKit's characters for keys that type none.
std::string characters(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return "\r";
        case Qt::Key_Escape: return "\x1b";
        case Qt::Key_Backspace: return "\x7f";
        case Qt::Key_Tab: return "\t";
        case Qt::Key_Up: return "\xEF\x9C\x80";
        case Qt::Key_Down: return "\xEF\x9C\x81";
        case Qt::Key_Left: return "\xEF\x9C\x82";
        case Qt::Key_Right: return "\xEF\x9C\x83";
        case Qt::Key_Delete: return "\xEF\x9C\xA8";
        default: return event.text().toStdString();
    }
}

// What the key types without Control, Alt or Meta (Shift still counts), as key equivalents match.
std::string charactersIgnoringModifiers(const QKeyEvent& event, const std::string& typed) {
    const int key = event.key();
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, char((shift ? 'A' : 'a') + (key - Qt::Key_A)));
    if (!shift && key > 0x20 && key < 0x7f) return std::string(1, char(key));
    return typed;
}

DraggingInfo dragInfo(const QMimeData* data, QPointF at, double height) {
    DraggingInfo info;
    info.draggingLocation = {at.x(), height - at.y()};
    std::vector<std::string> paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    if (!paths.empty()) info.draggingPasteboard->setFileNames(paths);
    if (data->hasText()) info.draggingPasteboard->setString(data->text().toStdString(), PasteboardType::string);
    return info;
}
}  // namespace

WindowHost::WindowHost(const std::shared_ptr<Window>& window) : window_(window) {
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    sync();
}

void WindowHost::sync() {
    const auto w = window();
    if (!w) return;
    syncing_ = true;
    setWindowTitle(QString::fromStdString(w->title()));
    setWindowOpacity(std::clamp(w->alphaValue, 0.0, 1.0));
    setWindowFlag(Qt::FramelessWindowHint, w->styleMask() == windowStyleBorderless);
    // Floating windows (popovers, the status item's) stay above the others and out of the task bar.
    const bool floating = w->level > Window::normalWindowLevel;
    setWindowFlag(Qt::WindowStaysOnTopHint, floating);
    if ((windowType() == Qt::Tool) != floating)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | (floating ? Qt::Tool : Qt::Window));

    const bool wantsMenuBar = (w->styleMask() & windowStyleTitled) && !floating && !w->sheetParent() &&
                              Application::shared().mainMenu();
    if (wantsMenuBar && !menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuSignature_.clear();
    } else if (!wantsMenuBar && menuBar_) {
        delete menuBar_;
        menuBar_ = nullptr;
    }
    refreshMenuBar();

    QRect wanted = toQtScreen(w->frame());
    wanted.setSize({std::max(1, wanted.width()), std::max(1, wanted.height())});
    const int bar = menuBarHeight();
    wanted.adjust(0, -bar, 0, 0);
    if (geometry() != wanted) setGeometry(wanted);
    if (menuBar_) menuBar_->setGeometry(0, 0, wanted.width(), bar);
    syncing_ = false;
    update();
}

void WindowHost::refreshMenuBar() {
    if (!menuBar_) return;
    const auto menu = Application::shared().mainMenu();
    const std::string signature = menu ? QtMenus::signature(*menu) : std::string();
    if (signature == menuSignature_ && !menuBar_->actions().isEmpty()) return;
    menuSignature_ = signature;
    if (menu) QtMenus::fill(*menuBar_, *menu);
    else menuBar_->clear();
}

int WindowHost::menuBarHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

QRect WindowHost::contentGeometry() const { return geometry().adjusted(0, menuBarHeight(), 0, 0); }

void WindowHost::repaintChanged(const RenderInvalidation::Marks& marks) {
    const auto w = window();
    if (!w) return;
    if (const auto content = w->contentView()) content->layoutSubtreeIfNeeded();
    PaintExtents now = PaintExtents::of(*w);
    const QRegion changed = now.changedSince(shown_, marks);
    shown_ = std::move(now);
    shownGeneration_ = RenderInvalidation::generation();
    if (!changed.isEmpty()) update(changed.translated(0, menuBarHeight()));
}

void WindowHost::paintEvent(QPaintEvent* event) {
    const auto w = window();
    if (!w) return;
    QPainter painter(this);
    const int bar = menuBarHeight();
    painter.translate(0, bar);
    const QRegion area = event->region().translated(0, -bar);
    const QRect content = contentsRect().adjusted(0, 0, 0, -bar);
    if (area.contains(content)) {
        Renderer::paintWindow(painter, *w);
        // All of it shows the window as it is now.
        shown_ = PaintExtents::of(*w);
        shownGeneration_ = RenderInvalidation::generation();
        return;
    }
    if (const auto view = w->contentView()) view->layoutSubtreeIfNeeded();
    // Nothing changed or moved since the repaint measured the window: its extents still hold.
    const bool current = shownGeneration_ == RenderInvalidation::generation() && !AnimationClock::hasRunningAnimations();
    Renderer::paintWindow(painter, *w, Renderer::Moment::now, &area, current ? &shown_ : nullptr);
}

void WindowHost::sendMouse(QMouseEvent* event, int type, int clickCount) {
    const auto w = window();
    if (!w) return;
    Event e;
    e.type = static_cast<EventType>(type);
    e.locationInWindow = {event->position().x(), height() - event->position().y()};
    e.modifierFlags = modifiers(event->modifiers());
    e.clickCount = clickCount;
    w->sendEvent(e);
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    sendMouse(event, int(event->button() == Qt::RightButton ? EventType::rightMouseDown : EventType::leftMouseDown), 1);
}

void WindowHost::mouseDoubleClickEvent(QMouseEvent* event) {
    sendMouse(event, int(event->button() == Qt::RightButton ? EventType::rightMouseDown : EventType::leftMouseDown), 2);
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event) {
    sendMouse(event, int(event->button() == Qt::RightButton ? EventType::rightMouseUp : EventType::leftMouseUp), 1);
}

void WindowHost::mouseMoveEvent(QMouseEvent* event) {
    EventType type = EventType::mouseMoved;
    if (event->buttons() & Qt::LeftButton) type = EventType::leftMouseDragged;
    else if (event->buttons() & Qt::RightButton) type = EventType::rightMouseDragged;
    sendMouse(event, int(type), 1);
}

void WindowHost::wheelEvent(QWheelEvent* event) {
    const auto w = window();
    if (!w) return;
    Event e;
    e.type = EventType::scrollWheel;
    e.locationInWindow = {event->position().x(), height() - event->position().y()};
    e.modifierFlags = modifiers(event->modifiers());
    if (!event->pixelDelta().isNull()) {
        e.hasPreciseScrollingDeltas = true;
        e.scrollingDeltaX = event->pixelDelta().x();
        e.scrollingDeltaY = event->pixelDelta().y();
    } else {
        e.scrollingDeltaX = event->angleDelta().x() / 120.0;
        e.scrollingDeltaY = event->angleDelta().y() / 120.0;
    }
    w->sendEvent(e);
}

void WindowHost::sendKey(QKeyEvent* event, bool down) {
    const auto w = window();
    if (!w) return;
    Event e;
    e.type = down ? EventType::keyDown : EventType::keyUp;
    e.characters = characters(*event);
    e.charactersIgnoringModifiers = charactersIgnoringModifiers(*event, e.characters);
    e.modifierFlags = modifiers(event->modifiers());
    e.keyCode = static_cast<unsigned short>(event->nativeScanCode());
    w->sendEvent(e);
}

void WindowHost::keyPressEvent(QKeyEvent* event) { sendKey(event, true); }
void WindowHost::keyReleaseEvent(QKeyEvent* event) { sendKey(event, false); }

void WindowHost::leaveEvent(QEvent*) {
    if (const auto w = window()) w->mouseLeftWindow();
}

void WindowHost::dragEnterEvent(QDragEnterEvent* event) {
    const auto w = window();
    if (!w) return;
    const unsigned op = w->draggingEntered(dragInfo(event->mimeData(), event->position(), height()));
    op != dragOperationNone ? event->acceptProposedAction() : event->ignore();
}

void WindowHost::dragMoveEvent(QDragMoveEvent* event) {
    const auto w = window();
    if (!w) return;
    const unsigned op = w->draggingUpdated(dragInfo(event->mimeData(), event->position(), height()));
    op != dragOperationNone ? event->acceptProposedAction() : event->ignore();
}

void WindowHost::dragLeaveEvent(QDragLeaveEvent*) {
    if (const auto w = window()) w->draggingExited(DraggingInfo{});
}

void WindowHost::dropEvent(QDropEvent* event) {
    const auto w = window();
    if (!w) return;
    w->performDragOperation(dragInfo(event->mimeData(), event->position(), height())) ? event->acceptProposedAction()
                                                                                        : event->ignore();
}

void WindowHost::resizeEvent(QResizeEvent*) {
    const auto w = window();
    if (!w || syncing_) return;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuBarHeight());
    const Rect frame = w->frame();
    const Rect now = fromQtScreen(contentGeometry());
    if (frame.size == now.size) return;
    // Resizing by the top edge keeps the bottom left corner, AppKit's origin; by the bottom, it moves.
    w->setFrame(isVisible() ? now : Rect{frame.origin, now.size});
    // Qt reports no end of a live resize: each step of one ends it.
    w->endLiveResize();
}

void WindowHost::moveEvent(QMoveEvent*) {
    const auto w = window();
    if (!w || syncing_ || !isVisible()) return;
    const Point origin = fromQtScreen(contentGeometry()).origin;
    if (origin != w->frame().origin) w->setFrameOrigin(origin);
}

void WindowHost::closeEvent(QCloseEvent* event) {
    const auto w = window();
    if (!w) return;
    w->performClose();
    // The model decides: a window that stayed open keeps its widget.
    w->isVisible() ? event->ignore() : event->accept();
}

void WindowHost::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        if (const auto w = window()) {
            if (isActiveWindow()) w->makeKeyWindow();
            // Another program took the focus (one of ours makes itself key when it gets it).
            else if (!QApplication::activeWindow() && w->isKeyWindow()) Application::shared().setKeyWindow(nullptr);
        }
    QWidget::changeEvent(event);
}

}  // namespace platform

#include "Platform/AppKit/Qt/WindowHost.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/Qt/Renderer.h"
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
    const Rect frame = w->frame();
    const QSize size(std::max(1, int(frame.size.width)), std::max(1, int(frame.size.height)));
    if (this->size() != size) resize(size);
    setWindowFlag(Qt::FramelessWindowHint, w->styleMask() == windowStyleBorderless);
    syncing_ = false;
    update();
}

void WindowHost::paintEvent(QPaintEvent*) {
    if (const auto w = window()) {
        QPainter painter(this);
        Renderer::paintWindow(painter, *w);
    }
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
    e.charactersIgnoringModifiers = e.characters;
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
    const Rect frame = w->frame();
    if (frame.size == Size{double(width()), double(height())}) return;
    w->setFrame({frame.origin, {double(width()), double(height())}});
    // Qt reports no end of a live resize: each step of one ends it.
    w->endLiveResize();
}

void WindowHost::closeEvent(QCloseEvent* event) {
    const auto w = window();
    if (!w) return;
    w->performClose();
    // The model decides: a window that stayed open keeps its widget.
    w->isVisible() ? event->ignore() : event->accept();
}

void WindowHost::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        if (const auto w = window()) w->makeKeyWindow();
    QWidget::changeEvent(event);
}

}  // namespace platform

#include "Platform/AppKit/Qt/WindowHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/QtDialogs.h"
#include "Platform/AppKit/Qt/QtMenus.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace platform {

namespace {
// The height a bar like `like` needs for titles in any script the application's texts use (Latin,
// kana and kanji, traditional Chinese), measured once per font.
int heightForEveryScript(const QMenuBar& like) {
    static std::map<QString, int> measured;
    const QString key = like.font().key();
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    QMenuBar probe;
    probe.setNativeMenuBar(false);
    probe.setFont(like.font());
    probe.addMenu(QStringLiteral("Ag \u30D5\u30A1\u30A4\u30EB \u6A94\u6848 \u7DE8\u96C6"));
    return measured[key] = probe.sizeHint().height();
}

unsigned modifiers(Qt::KeyboardModifiers m) {
    unsigned flags = 0;
    if (m & Qt::ShiftModifier) flags |= shiftKey;
    // Control stands in for the command key on this platform; Meta for control.
    if (m & Qt::ControlModifier) flags |= commandKey;
    if (m & Qt::MetaModifier) flags |= controlKey;
    if (m & Qt::AltModifier) flags |= optionKey;
    return flags;
}

// A touchpad's gesture: its first, middle and last events. A mouse wheel has no phase, nor do the
// events that coast on after the fingers left.
EventPhase phaseOf(Qt::ScrollPhase phase) {
    switch (phase) {
        case Qt::ScrollBegin: return EventPhase::began;
        case Qt::ScrollUpdate: return EventPhase::changed;
        case Qt::ScrollEnd: return EventPhase::ended;
        case Qt::NoScrollPhase:
        case Qt::ScrollMomentum: break;
    }
    return EventPhase::none;
}

// How long the wheel rests before its next scroll begins another gesture.
constexpr unsigned long wheelPause = 300;  // ms

// AppKit's characters for keys that type none.
std::string characters(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return "\r";
        case Qt::Key_Escape: return "\x1b";
        case Qt::Key_Backspace: return "\x7f";
        case Qt::Key_Tab: return "\t";
        case Qt::Key_Up:
            return std::string(FunctionKey::upArrow);
        case Qt::Key_Down:
            return std::string(FunctionKey::downArrow);
        case Qt::Key_Left:
            return std::string(FunctionKey::leftArrow);
        case Qt::Key_Right:
            return std::string(FunctionKey::rightArrow);
        case Qt::Key_Delete:
            return std::string(FunctionKey::deleteForward);
        case Qt::Key_Home:
            return std::string(FunctionKey::home);
        case Qt::Key_End:
            return std::string(FunctionKey::end);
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
    // The path's own bytes: a name that is not UTF-8 stays percent-encoded in the URL.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    if (!paths.empty()) info.draggingPasteboard->setFileNames(paths);
    if (data->hasText()) info.draggingPasteboard->setString(data->text().toStdString(), PasteboardType::string);
    return info;
}
}  // namespace

WindowHost::WindowHost(const std::shared_ptr<Window>& window) : window_(window) {
    content_ = new QWidget(this);
    content_->setMouseTracking(true);
    content_->setAcceptDrops(true);
    content_->setFocusPolicy(Qt::StrongFocus);
    // The content paints every pixel itself.
    content_->setAttribute(Qt::WA_OpaquePaintEvent);
    // Input methods (and compose keys) hand over what they composed as text.
    content_->setAttribute(Qt::WA_InputMethodEnabled);
    content_->installEventFilter(this);
    setFocusProxy(content_);
    sync();
}

WindowHost::~WindowHost() {
    // A sheet's host has its own owner: it is not deleted with its window's.
    for (auto* sheet : findChildren<WindowHost*>(Qt::FindDirectChildrenOnly)) sheet->setParent(nullptr);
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

    attachToSheetParent(w->sheetParent());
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
    placeOnScreen();
    if (w->isMiniaturized() && !isMinimized())
        showMinimized();
    else if (!w->isMiniaturized() && isMinimized())
        showNormal();
    syncing_ = false;
    content_->update();
}

void WindowHost::attachToSheetParent(const std::shared_ptr<Window>& parent) {
    WindowHost* parentHost = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* host = dynamic_cast<WindowHost*>(widget); host && parent && host->window() == parent)
            parentHost = host;
    if (parentWidget() == parentHost) return;
    // A sheet stays above its window, which takes no input meanwhile, as the window manager keeps
    // a modal transient window.
    const Qt::WindowFlags flags = windowFlags() & ~Qt::WindowType_Mask;
    setParent(parentHost, flags | (parentHost ? Qt::Dialog : Qt::Window));
    setWindowModality(parentHost ? Qt::WindowModal : Qt::NonModal);
}

void WindowHost::placeOnScreen() {
    const auto w = window();
    if (!w) return;
    const bool wasSyncing = std::exchange(syncing_, true);
    const int bar = barHeight();
    // The window manager hears the content's minimum through the window's size hints.
    const Size least = w->contentMinSize();
    setMinimumSize(int(std::ceil(least.width)), least.height > 0 ? int(std::ceil(least.height)) + bar : 0);
    QRect wanted = toQtScreen(w->frame());
    wanted.setSize({std::max(1, wanted.width()), std::max(1, wanted.height())});
    wanted.adjust(0, -bar, 0, 0);
    if (geometry() != wanted) setGeometry(wanted);
    layOut();
    syncing_ = wasSyncing;
}

void WindowHost::layOut() {
    const int bar = std::min(height(), barHeight());
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), bar);
    content_->setGeometry(0, bar, width(), height() - bar);
}

void WindowHost::refreshMenuBar() {
    if (!menuBar_) return;
    const auto menu = Application::shared().mainMenu();
    const std::string signature = menu ? QtMenus::signature(*menu) : std::string();
    const bool refill = signature != menuSignature_ || menuBar_->actions().isEmpty();
    if (refill) {
        menuSignature_ = signature;
        if (menu) QtMenus::fill(*menuBar_, *menu);
        else menuBar_->clear();
    }
    const auto w = window();
    const auto look = w ? std::optional(w->effectiveAppearance()) : std::nullopt;
    if (refill || look != menuBarLook_) {
        menuBarLook_ = look;
        // The bar and its menus in the window's look, as the content is.
        const QPalette palette = look ? paletteIn(*look) : QApplication::palette();
        menuBar_->setPalette(palette);
        for (QMenu* child : menuBar_->findChildren<QMenu*>()) child->setPalette(palette);
    }
    if (!refill) return;
    // The bar is tall enough for every script from the start, so a change of language leaves the
    // window as it is. Titles taller still need a taller bar (one too low shows only its overflow
    // button): the content keeps its place and size below it, unless the desktop maximized the
    // window: that keeps its place on the screen, and the content gives the bar its room.
    if (menuBar_->height() == barHeight()) return;
    if (!isMaximized() && !isFullScreen()) return placeOnScreen();
    layOut();
    followContentSize();
}

int WindowHost::barHeight() const {
    return menuBar_ ? std::max(menuBar_->sizeHint().height(), heightForEveryScript(*menuBar_)) : 0;
}

QRect WindowHost::contentRect() const { return content_->geometry(); }

Rect WindowHost::largestContentFrame(const Rect& area) const {
    const QRect outer = frameGeometry(), inner = geometry();
    const int bar = barHeight();
    QRect room = toQtScreen(area);
    room.adjust(inner.left() - outer.left(), inner.top() - outer.top() + bar, inner.right() - outer.right(),
                inner.bottom() - outer.bottom());
    return fromQtScreen(room);
}

QRect WindowHost::contentGeometry() const { return {geometry().topLeft() + content_->pos(), content_->size()}; }

void WindowHost::repaintChanged(const RenderInvalidation::Marks& marks) {
    const auto w = window();
    if (!w) return;
    QRegion changed;
    if (shownFollowsMarks_ && shown_.holdsThrough(*w, marks)) {
        changed = shown_.changedSince(shown_, marks);
    } else {
        PaintExtents now = shownFollowsMarks_ ? PaintExtents::of(*w, shown_, marks) : PaintExtents::of(*w);
        changed = now.changedSince(shown_, marks);
        shown_ = std::move(now);
    }
    shownGeneration_ = RenderInvalidation::generation();
    shownFollowsMarks_ = true;
    if (!changed.isEmpty()) content_->update(changed);
}

void WindowHost::updateContent() {
    shownFollowsMarks_ = false;
    content_->update();
}

void WindowHost::repaintContent() {
    shownFollowsMarks_ = false;
    content_->repaint();
}

void WindowHost::paintContent(QPaintEvent* event) {
    const auto w = window();
    if (!w) return;
    QPainter painter(content_);
    const QRegion& area = event->region();
    // QRegion::contains(QRect) is true for any overlap: the whole content only when nothing is left out.
    if (QRegion(content_->rect()).subtracted(area).isEmpty()) {
        Renderer::paintWindow(painter, *w);
        // All of it shows the window as it is now.
        shown_ = PaintExtents::of(*w);
        shownGeneration_ = RenderInvalidation::generation();
        shownFollowsMarks_ = true;
        return;
    }
    if (const auto view = w->contentView()) view->layoutSubtreeIfNeeded();
    // Nothing changed or moved since the repaint measured the window: its extents still hold.
    const bool current = shownGeneration_ == RenderInvalidation::generation() && !AnimationClock::hasRunningAnimations();
    Renderer::paintWindow(painter, *w, Renderer::Moment::now, &area, current ? &shown_ : nullptr);
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched != content_) return QWidget::eventFilter(watched, event);
    return contentEvent(event);
}

bool WindowHost::contentEvent(QEvent* event) {
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    const auto button = [&](EventType left, EventType right) {
        return int(mouse()->button() == Qt::RightButton ? right : left);
    };
    switch (event->type()) {
        case QEvent::Paint:
            paintContent(static_cast<QPaintEvent*>(event));
            return true;
        case QEvent::MouseButtonPress:
            sendMouse(mouse(), button(EventType::leftMouseDown, EventType::rightMouseDown), 1);
            return true;
        case QEvent::MouseButtonDblClick:
            sendMouse(mouse(), button(EventType::leftMouseDown, EventType::rightMouseDown), 2);
            return true;
        case QEvent::MouseButtonRelease:
            sendMouse(mouse(), button(EventType::leftMouseUp, EventType::rightMouseUp), 1);
            return true;
        case QEvent::MouseMove: {
            EventType type = EventType::mouseMoved;
            if (mouse()->buttons() & Qt::LeftButton)
                type = EventType::leftMouseDragged;
            else if (mouse()->buttons() & Qt::RightButton)
                type = EventType::rightMouseDragged;
            sendMouse(mouse(), int(type), 1);
            return true;
        }
        case QEvent::Wheel: {
            const auto w = window();
            if (!w) return true;
            auto* wheel = static_cast<QWheelEvent*>(event);
            Event e;
            e.type = EventType::scrollWheel;
            e.locationInWindow = {wheel->position().x(), content_->height() - wheel->position().y()};
            e.modifierFlags = modifiers(wheel->modifiers());
            e.phase = wheel->phase() == Qt::NoScrollPhase ? bareWheelPhase(*wheel) : phaseOf(wheel->phase());
            if (!wheel->pixelDelta().isNull()) {
                e.hasPreciseScrollingDeltas = true;
                e.scrollingDeltaX = wheel->pixelDelta().x();
                e.scrollingDeltaY = wheel->pixelDelta().y();
            } else {
                // In lines: a notch moves as many as the desktop sets (three by default).
                const double lines = QApplication::wheelScrollLines() / 120.0;
                e.scrollingDeltaX = wheel->angleDelta().x() * lines;
                e.scrollingDeltaY = wheel->angleDelta().y() * lines;
            }
            w->sendEvent(e);
            return true;
        }
        case QEvent::KeyPress:
            sendKey(static_cast<QKeyEvent*>(event), true);
            return true;
        case QEvent::KeyRelease:
            sendKey(static_cast<QKeyEvent*>(event), false);
            return true;
        case QEvent::InputMethod: {
            auto* composing = static_cast<QInputMethodEvent*>(event);
            sendComposed(composing->commitString());
            if (const auto field = editedField()) field->setMarkedText(composing->preeditString().toStdString());
            return true;
        }
        case QEvent::InputMethodQuery: {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, true);
            if (query->queries() & Qt::ImHints) {
                const auto field = editedField();
                const bool secret = field && field->isSecure;
                query->setValue(Qt::ImHints, int(secret ? Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                                        : Qt::ImhNone));
            }
            if (query->queries() & Qt::ImCursorRectangle) query->setValue(Qt::ImCursorRectangle, editedCaret());
            query->accept();
            return true;
        }
        case QEvent::Leave:
            if (const auto w = window()) w->mouseLeftWindow();
            return true;
        case QEvent::DragEnter:
            sendDrag(static_cast<QDropEvent*>(event), 0);
            return true;
        case QEvent::DragMove:
            sendDrag(static_cast<QDropEvent*>(event), 1);
            return true;
        case QEvent::Drop:
            sendDrag(static_cast<QDropEvent*>(event), 2);
            return true;
        case QEvent::DragLeave:
            if (const auto w = window()) w->draggingExited(DraggingInfo{});
            return true;
        case QEvent::ToolTip:
            return showToolTip(static_cast<QHelpEvent*>(event));
        default:
            return false;
    }
}

void WindowHost::sendMouse(QMouseEvent* event, int type, int clickCount) {
    const auto w = window();
    if (!w) return;
    Event e;
    e.type = static_cast<EventType>(type);
    e.locationInWindow = {event->position().x(), content_->height() - event->position().y()};
    e.modifierFlags = modifiers(event->modifiers());
    e.clickCount = clickCount;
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

void WindowHost::sendComposed(const QString& text) {
    const auto w = window();
    if (!w || text.isEmpty()) return;
    Event e;
    e.type = EventType::keyDown;
    e.characters = e.charactersIgnoringModifiers = text.toStdString();
    w->sendEvent(e);
}

std::shared_ptr<TextField> WindowHost::editedField() const {
    const auto w = window();
    const auto field = w ? std::dynamic_pointer_cast<TextField>(w->firstResponder()) : nullptr;
    return field && field->isEditing() ? field : nullptr;
}

QRectF WindowHost::editedCaret() const {
    const auto field = editedField();
    if (!field) return {};
    const Rect caret = field->convertRectTo(field->caretRect(), nullptr);
    return {caret.minX(), content_->height() - caret.maxY(), caret.width(), caret.height()};
}

// X11 gives no phase to any wheel event: its wheel buttons have none, and its touchpad scrolls come
// as a stream of phase-less steps. The first sideways scroll after the wheel rested stands for a
// gesture's beginning, so a sideways swipe, tilt or button 6 or 7 moves between modules once.
EventPhase WindowHost::bareWheelPhase(const QWheelEvent& wheel) {
    const QPoint delta = wheel.pixelDelta().isNull() ? wheel.angleDelta() : wheel.pixelDelta();
    // The server's clock is 32 bits of milliseconds: the difference survives its wrap.
    const bool rested = !lastBareWheel_ || static_cast<std::uint32_t>(wheel.timestamp() - *lastBareWheel_) >= wheelPause;
    lastBareWheel_ = wheel.timestamp();
    if (rested) sidewaysBegun_ = false;
    if (sidewaysBegun_ || std::abs(delta.x()) <= std::abs(delta.y())) return EventPhase::none;
    sidewaysBegun_ = true;
    return EventPhase::began;
}

// Phase 0 entered, 1 moved, 2 dropped.
void WindowHost::sendDrag(QDropEvent* event, int phase) {
    const auto w = window();
    if (!w) return;
    const DraggingInfo info = dragInfo(event->mimeData(), event->position(), content_->height());
    const bool taken = phase == 2
                           ? w->performDragOperation(info)
                           : (phase == 0 ? w->draggingEntered(info) : w->draggingUpdated(info)) != dragOperationNone;
    // Drop areas copy what they take; the source keeps its files.
    if (taken && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (taken || (phase == 0 && !info.draggingPasteboard->types().empty())) {
        // Qt follows a drag over the content only when its entry was accepted, and a drag from
        // another application enters at the window's edge, far from any drop area.
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

bool WindowHost::showToolTip(QHelpEvent* event) {
    const auto w = window();
    const std::string tip =
        w ? w->toolTipAt({double(event->pos().x()), content_->height() - double(event->pos().y())}) : "";
    if (tip.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(event->globalPos(), QString::fromStdString(tip), content_);
    }
    return true;
}

void WindowHost::resizeEvent(QResizeEvent*) {
    layOut();
    followContentSize();
}

void WindowHost::followContentSize() {
    const auto w = window();
    if (!w || syncing_) return;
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

void WindowHost::hideEvent(QHideEvent* event) {
    // The backend hands no marks to a hidden window.
    shownFollowsMarks_ = false;
    QWidget::hideEvent(event);
}

void WindowHost::changeEvent(QEvent* event) {
    // Brought back from the task bar.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && !syncing_)
        if (const auto w = window(); w && w->isMiniaturized()) w->orderFront();
    if (event->type() == QEvent::ActivationChange)
        if (const auto w = window()) {
            if (isActiveWindow()) w->makeKeyWindow();
            // Another program took the focus (one of ours makes itself key when it gets it).
            else if (!QApplication::activeWindow() && w->isKeyWindow()) Application::shared().setKeyWindow(nullptr);
        }
    QWidget::changeEvent(event);
}

}  // namespace platform

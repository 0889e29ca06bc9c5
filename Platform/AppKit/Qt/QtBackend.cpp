#include "Platform/AppKit/Qt/QtBackend.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Clipboard.h"
#include "Platform/AppKit/Cursor.h"
#include "Platform/AppKit/Font.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/DesktopAppearance.h"
#include "Platform/AppKit/Qt/FileManagerReveal.h"
#include "Platform/AppKit/Qt/OutsidePresses.h"
#include "Platform/AppKit/Qt/PreviewPanelHost.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/QtDialogs.h"
#include "Platform/AppKit/Qt/QuitSignals.h"
#include "Platform/AppKit/Qt/StatusItemHost.h"
#include "Platform/AppKit/Qt/TestProbe.h"
#include "Platform/AppKit/Qt/ToolkitTranslations.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/RenderInvalidation.h"
#include "Platform/AppKit/Screen.h"
#include "Platform/AppKit/TextMeasurer.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowPresenter.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Dispatch/MainLoopTimers.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Imaging/ReadingGate.h"

namespace platform {

namespace {

class HostPresenter : public WindowPresenter {
public:
    void windowDidOrderFront(const std::shared_ptr<Window>& window) override {
        auto& host = hosts_[window.get()];
        if (!host || host->window() != window) host = std::make_unique<WindowHost>(window);
        host->sync();
        host->show();
        host->raise();
        if (window->isKeyWindow()) host->activateWindow();
    }
    void windowDidOrderOut(Window& window) override {
        if (const auto it = hosts_.find(&window); it != hosts_.end()) it->second->hide();
    }
    void windowDidChange(Window& window) override {
        if (const auto it = hosts_.find(&window); it != hosts_.end()) it->second->sync();
    }
    Rect largestContentFrame(const Window& window, const Rect& area) override {
        const auto it = hosts_.find(&window);
        return it == hosts_.end() ? area : it->second->largestContentFrame(area);
    }
    // Repaints what changed since the last call: each window where its marked views and layers are.
    void repaintChanged() {
        std::erase_if(hosts_, [](const auto& entry) { return !entry.second->window(); });
        // Laying out moves views, which marks them: before taking the marks.
        for (const auto& [window, host] : hosts_)
            if (host->isVisible())
                if (const auto content = host->window()->contentView()) content->layoutSubtreeIfNeeded();
        const auto marks = RenderInvalidation::take();
        if (marks.everything) return repaintAll();
        for (const auto& [window, host] : hosts_) {
            if (!host->isVisible()) continue;
            host->refreshMenuBar();
            host->repaintChanged(marks);
        }
        StatusItemHost::syncAll();
    }
    void repaintAll() {
        std::erase_if(hosts_, [](const auto& entry) { return !entry.second->window(); });
        for (const auto& [window, host] : hosts_) {
            if (!host->isVisible()) continue;
            host->refreshMenuBar();
            host->updateContent();
        }
        StatusItemHost::syncAll();
    }
    // Qt's windows go while Qt still stands: after the loop, before the static objects go.
    void releaseHosts() { hosts_.clear(); }
    void setCursor(const QCursor& cursor) {
        for (const auto& [window, host] : hosts_) host->setCursor(cursor);
    }

private:
    std::map<const Window*, std::unique_ptr<WindowHost>> hosts_;
};

// Blocks still running on the pool read pictures and fonts through Qt, whose objects go once the
// backend does (at exit, Qt's own static objects): that work finishes first. A quit waits a little
// for it, as a person waits for a window to close; a backend uninstalled between tests waits for
// its tests' work.
constexpr auto quitWaitsForWork = std::chrono::seconds(5);
constexpr auto uninstallWaitsForWork = std::chrono::seconds(60);

struct State {
    std::shared_ptr<HostPresenter> presenter = std::make_shared<HostPresenter>();
    std::unique_ptr<QTimer> ticker;
    // Fires the main queue's timed blocks; armed for the earliest deadline asked for.
    std::unique_ptr<QTimer> mainTimers;
    Clock::TimePoint mainTimersDeadline;
    bool repaintQueued = false;
};
// Never destroyed at exit, as the application object: windows still installed then would be torn
// down after Qt's own static objects.
std::unique_ptr<State>& state() {
    static auto* s = new std::unique_ptr<State>;
    return *s;
}

// Main thread. Only ever moves the deadline earlier: a later one may have been asked for before an
// earlier one but arrive after it; firing early just arms again.
void armMainTimers(Clock::TimePoint deadline) {
    auto* s = state().get();
    if (!s || (s->mainTimers->isActive() && s->mainTimersDeadline <= deadline)) return;
    s->mainTimersDeadline = deadline;
    // Rounded up: a timer that fires before the deadline would only arm again.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    s->mainTimers->start(std::max(wait, std::chrono::milliseconds(0)));
}

Qt::CursorShape shape(Cursor::Kind kind) {
    switch (kind) {
        case Cursor::Kind::pointingHand: return Qt::PointingHandCursor;
        case Cursor::Kind::iBeam: return Qt::IBeamCursor;
        case Cursor::Kind::crosshair: return Qt::CrossCursor;
        case Cursor::Kind::openHand: return Qt::OpenHandCursor;
        case Cursor::Kind::closedHand: return Qt::ClosedHandCursor;
        case Cursor::Kind::resizeLeftRight: return Qt::SizeHorCursor;
        case Cursor::Kind::resizeUpDown: return Qt::SizeVerCursor;
        case Cursor::Kind::operationNotAllowed: return Qt::ForbiddenCursor;
        case Cursor::Kind::arrow: break;
    }
    return Qt::ArrowCursor;
}

Rect measureWithFonts(const AttributedString& text, Size maxSize, int options) {
    double width = 0, height = 0;
    for (const auto& run : text.runs()) {
        const QFontMetricsF metrics(toQFont(run.attributes.font.value_or(Font::systemFont(TextMeasurer::defaultFontSize))));
        const QString piece = QString::fromStdString(text.substring(run.range));
        width += metrics.horizontalAdvance(piece);
        // Laid out, the line is as tall as the fonts it falls back on (Japanese is taller).
        height = std::max({height, metrics.height(), metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, piece).height()});
    }
    if ((options & usesLineFragmentOrigin) && maxSize.width > 0 && width > maxSize.width && text.runs().size() == 1) {
        const auto& run = text.runs().front();
        const QFontMetricsF metrics(toQFont(run.attributes.font.value_or(Font::systemFont(TextMeasurer::defaultFontSize))));
        const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, maxSize.width, maxSize.height > 0 ? maxSize.height : 1e6),
                                                    Qt::TextWordWrap, QString::fromStdString(text.string()));
        return {0, 0, wrapped.width(), wrapped.height()};
    }
    return {0, 0, width, height};
}

// What the measurement depends on: the text, each run's range and font, the size and options.
std::string measurementKey(const AttributedString& text, Size maxSize, int options) {
    std::string key = text.string();
    key += '\0';
    const auto add = [&key](double value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    for (const auto& run : text.runs()) {
        add(double(run.range.location));
        add(double(run.range.length));
        const Font font = run.attributes.font.value_or(Font::systemFont(TextMeasurer::defaultFontSize));
        key += font.name + '\0' + font.family + '\0' + (font.isSystem ? 's' : 'n');
        add(font.pointSize);
        add(font.weight);
    }
    add(maxSize.width);
    add(maxSize.height);
    add(double(options));
    return key;
}

// Labels are measured on every layout and draw; shaping the same text in the same font again each
// time was a good part of a redraw.
Rect measure(const AttributedString& text, Size maxSize, int options) {
    static std::unordered_map<std::string, Rect> known;
    constexpr std::size_t kept = 1024;
    std::string key = measurementKey(text, maxSize, options);
    if (const auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() == kept) known.clear();
    const Rect measured = measureWithFonts(text, maxSize, options);
    known.emplace(std::move(key), measured);
    return measured;
}

// The primary screen and its work area, now and as they change.
void followScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const auto take = [screen] {
        Screen::setMainFrame(fromQtScreen(screen->geometry()));
        Screen::setVisibleFrame(fromQtScreen(screen->availableGeometry()));
    };
    take();
    QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, take);
    QObject::connect(screen, &QScreen::geometryChanged, qApp, take);
}

}  // namespace

void QtBackend::ensureApplication() {
    if (QCoreApplication::instance()) return;
    // Without a display there is nothing to show on: draw offscreen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "Sweepora";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends: Qt cannot be torn down among the other static objects.
    static QApplication* app = new QApplication(argc, argv);
    // Dialogs and window titles carry the name of the bundle that runs, whichever brand it is.
    const QString shownName = QString::fromStdString(Bundle::mainBundle()->displayName());
    QApplication::setApplicationName(shownName);
    QApplication::setApplicationDisplayName(shownName);
    (void)app;
    // The raster engine splits larger fills among the global pool's threads and waits for them:
    // for the small areas repainted here, waking several threads per fill cost more than the
    // fill. One helper thread keeps the pixels the same at a fraction of the wake-ups.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void QtBackend::install() {
    ensureApplication();
    if (state()) return;
    state() = std::make_unique<State>();
    auto* s = state().get();

    followScreen();
    imaging::prepareReads();
    // The folder dialog is the toolkit's: it speaks the desktop's language, as a system panel does.
    speakToolkitLanguage(QLocale::system());
    // Offscreen there is no desktop to follow.
    if (QGuiApplication::platformName() != "offscreen") DesktopAppearance::follow();
    // The global monitors hear presses in other applications where the desktop is an X display.
    if (const char* display = std::getenv("DISPLAY"); display && QGuiApplication::platformName() == "xcb")
        OutsidePresses::start(display);
    StatusItemHost::attach();
    PreviewPanelHost::attach();
    Workspace::setRevealer(&FileManagerReveal::reveal);
    Clipboard::setBackend(
        [] { return QGuiApplication::clipboard()->text().toStdString(); },
        [](const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); });
    Workspace::setOpener(
        [](const std::string& url) { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); });
    TextMeasurer::setHook(&measure);
    Font::setFamilyLookup([](const std::string& family) {
        static const QStringList families = QFontDatabase::families();
        return families.contains(QString::fromStdString(family), Qt::CaseInsensitive);
    });
    Window::setPresenter(s->presenter);
    Cursor::setHandler([](Cursor::Kind kind) {
        if (state()) state()->presenter->setCursor(QCursor(shape(kind)));
    });
    RenderInvalidation::setHandler([] {
        auto* current = state().get();
        if (!current || current->repaintQueued) return;
        current->repaintQueued = true;
        QMetaObject::invokeMethod(qApp, [] {
            if (!state()) return;
            state()->repaintQueued = false;
            state()->presenter->repaintChanged();
        }, Qt::QueuedConnection);
    });
    DispatchQueue::setMainWakeHandler([] {
        QMetaObject::invokeMethod(qApp, [] { DispatchQueue::drainMain(); }, Qt::QueuedConnection);
    });
    s->mainTimers = std::make_unique<QTimer>();
    s->mainTimers->setSingleShot(true);
    s->mainTimers->setTimerType(Qt::PreciseTimer);
    QObject::connect(s->mainTimers.get(), &QTimer::timeout, [] { MainLoopTimers::fire(); });
    MainLoopTimers::setArmHandler([](Clock::TimePoint deadline) {
        if (QThread::currentThread() == qApp->thread())
            armMainTimers(deadline);
        else
            QMetaObject::invokeMethod(qApp, [deadline] { armMainTimers(deadline); }, Qt::QueuedConnection);
    });
    Application::shared().setTerminateHandler([] { QCoreApplication::quit(); });
    // Offscreen nobody could answer a dialog: questions then take their scripted or default answers.
    if (QGuiApplication::platformName() != "offscreen") ModalHost::shared().setHandler(&askWithQtDialogs);

    s->ticker = std::make_unique<QTimer>();
    s->ticker->setInterval(16);
    QObject::connect(s->ticker.get(), &QTimer::timeout, [] {
        const bool running = AnimationClock::hasRunningAnimations();
        AnimationClock::update();
        if (!state()) return;
        // The tick that finds every animation ended paints once more, so that the values they end
        // on, which a layer may keep, are what the screen shows; then the ticker rests.
        state()->presenter->repaintAll();
        if (!running) state()->ticker->stop();
    });
    AnimationClock::setStartHandler([] {
        if (state() && !state()->ticker->isActive()) state()->ticker->start();
    });
    s->ticker->start();
    TestProbe::startIfAsked();
    // Blocks queued before the loop started run as soon as it does.
    QMetaObject::invokeMethod(qApp, [] { DispatchQueue::drainMain(); }, Qt::QueuedConnection);
}

void QtBackend::uninstall() {
    if (!state()) return;
    (void)DispatchQueue::finishWork(uninstallWaitsForWork);
    StatusItemHost::detach();
    PreviewPanelHost::detach();
    DesktopAppearance::stop();
    OutsidePresses::stop();
    Workspace::setRevealer(nullptr);
    Clipboard::setBackend(nullptr, nullptr);
    Workspace::setOpener(nullptr);
    TextMeasurer::setHook(nullptr);
    Font::setFamilyLookup(nullptr);
    Window::setPresenter(nullptr);
    Cursor::setHandler(nullptr);
    RenderInvalidation::setHandler(nullptr);
    AnimationClock::setStartHandler(nullptr);
    DispatchQueue::setMainWakeHandler(nullptr);
    MainLoopTimers::setArmHandler(nullptr);
    Application::shared().setTerminateHandler(nullptr);
    ModalHost::shared().setHandler(nullptr);
    // Named images were found in the bundle of this backend's time; the next may have another.
    Image::clearNamedCache();
    state().reset();
}

int QtBackend::run() {
    install();
    const QuitSignals quitSignals;
    const int code = QApplication::exec();
    // Work that outlasts the wait ends with the process, as at a crash, rather than under Qt's
    // teardown. What finishes meanwhile may still show a window: the hosts go after it.
    if (!DispatchQueue::finishWork(quitWaitsForWork)) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    if (state()) state()->presenter->releaseHosts();
    return code;
}

bool QtBackend::hasPendingWork() {
    // A ticker still running has the last frame of its animations to paint.
    return state() && (state()->repaintQueued || (state()->ticker && state()->ticker->isActive()));
}

void QtBackend::processEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace platform

#include "Platform/AppKit/Qt/TestProbe.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cxxabi.h>
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "Platform/AppKit/AnimationClock.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchSourceTimer.h"

namespace platform {

namespace {

std::string className(const View& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : mangled;
}

// One field of a tab-separated line.
std::string field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// Every shown view below `view`, in content pixels from the window's top left, cut to what its
// ancestors show.
void describe(const View& view, double contentHeight, const Rect& clip, std::ostringstream& out) {
    if (view.isHidden()) return;
    const Rect inWindow = view.convertRectTo(view.bounds(), nullptr);
    const Rect shown = inWindow.intersection(clip);
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    std::string text, state;
    if (const auto* button = dynamic_cast<const Button*>(&view)) {
        text = button->title();
        state = std::to_string(button->state());
    } else if (const auto* control = dynamic_cast<const Control*>(&view)) {
        text = control->stringValue();
    }
    const auto* control = dynamic_cast<const Control*>(&view);
    out << "view\t" << shown.minX() << '\t' << contentHeight - shown.maxY() << '\t' << shown.size.width << '\t'
        << shown.size.height << '\t' << className(view) << '\t' << field(view.identifier) << '\t' << field(text) << '\t'
        << state << '\t' << (control && !control->isEnabled() ? 0 : 1) << '\t' << field(view.toolTip) << '\n';
    for (const auto& sub : view.subviews()) describe(*sub, contentHeight, shown, out);
}

// A dialog of Qt's own (alerts, open panels): its buttons and fields.
void describeDialog(QWidget& dialog, int index, std::ostringstream& out) {
    out << "dialog\t" << index << '\t' << dialog.winId() << "\t0\t0\t" << dialog.width() << '\t' << dialog.height()
        << "\t0\t" << dialog.isActiveWindow() << "\t0\t" << field(dialog.windowTitle().toStdString()) << '\n';
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!child->isVisible()) continue;
        std::string kind, text;
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            kind = "qt::button", text = button->text().remove('&').toStdString();
        else if (auto* line = qobject_cast<QLineEdit*>(child))
            kind = "qt::field", text = line->text().toStdString();
        else if (auto* label = qobject_cast<QLabel*>(child))
            kind = "qt::label", text = label->text().toStdString();
        else
            continue;
        const QRect at(child->mapTo(&dialog, QPoint(0, 0)), child->size());
        out << "view\t" << at.x() << '\t' << at.y() << '\t' << at.width() << '\t' << at.height() << '\t' << kind
            << "\t\t" << field(text) << "\t\t" << child->isEnabled() << "\t\n";
    }
}

// A menu's entry in screen pixels, as "menu" lines: "bar" for a menu bar's title (and its overflow
// button "»", when Qt had to show one), "item" for an entry of an open menu; shown when all of it is
// inside its menu.
void describeMenuEntry(const char* kind, const QWidget& owner, const QRect& at, bool enabled, const QString& title,
                       std::ostringstream& out) {
    const QPoint screen = owner.mapToGlobal(at.topLeft());
    out << "menu\t" << kind << '\t' << screen.x() << '\t' << screen.y() << '\t' << at.width() << '\t' << at.height()
        << '\t' << owner.rect().contains(at) << '\t' << enabled << '\t' << field(QString(title).remove('&').toStdString())
        << '\n';
}

// The key window's menu bar comes first: a bar of a window behind it may be covered.
void describeMenus(std::ostringstream& out) {
    QWidgetList widgets = QApplication::topLevelWidgets();
    std::stable_partition(widgets.begin(), widgets.end(), [](QWidget* widget) {
        const auto* host = dynamic_cast<WindowHost*>(widget);
        const auto window = host ? host->window() : nullptr;
        return window && window->isKeyWindow();
    });
    for (QWidget* widget : widgets) {
        if (auto* host = dynamic_cast<WindowHost*>(widget); host && host->isVisible() && host->menuBar()) {
            QMenuBar& bar = *host->menuBar();
            for (QAction* action : bar.actions())
                if (action->isVisible() && !action->isSeparator())
                    describeMenuEntry("bar", bar, bar.actionGeometry(action), action->isEnabled(), action->text(), out);
            for (QToolButton* overflow : bar.findChildren<QToolButton*>())
                if (overflow->isVisible()) describeMenuEntry("bar", bar, overflow->geometry(), true, "\u00bb", out);
        }
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    describeMenuEntry("item", *menu, menu->actionGeometry(action), action->isEnabled(), action->text(), out);
    }
}

std::string views() {
    std::ostringstream out;
    int index = 0;
    describeMenus(out);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget) && widget->isVisible()) {
            describeDialog(*widget, index++, out);
            continue;
        }
        auto* host = dynamic_cast<WindowHost*>(widget);
        const auto window = host ? host->window() : nullptr;
        if (!window || !host->isVisible() || !window->isVisible()) continue;
        const QRect content = host->contentRect();
        const int barBottom = host->menuBar() ? host->menuBar()->geometry().bottom() + 1 : 0;
        out << "window\t" << index++ << '\t' << host->winId() << '\t' << content.x() << '\t' << content.y() << '\t'
            << content.width() << '\t' << content.height() << '\t' << barBottom << '\t' << window->isKeyWindow() << '\t'
            << window->effectiveAppearance().isDark() << '\t' << field(window->title()) << '\n';
        if (const auto root = window->contentView()) {
            const Size size = window->frame().size;
            describe(*root, size.height, {0, 0, size.width, size.height}, out);
        }
    }
    return out.str();
}

// The folder that holds the probe's socket and its window paints, open for the process's life.
int probeFolder = -1;

// Writes `bytes` as `name` in the probe's folder, never through a link standing there.
bool writeBeside(const std::string& name, const QByteArray& bytes) {
    const int file = ::openat(probeFolder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) return false;
    const bool written = ::write(file, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    return ::close(file) == 0 && written;
}

// Each window as a whole paint draws it, beside the probe's socket: what the screen should show in
// its content.
std::string renderAll(const std::string& socketPath) {
    std::ostringstream out;
    int index = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget) && widget->isVisible()) {
            ++index;
            continue;
        }
        auto* host = dynamic_cast<WindowHost*>(widget);
        const auto window = host ? host->window() : nullptr;
        if (!window || !host->isVisible() || !window->isVisible()) continue;
        const std::string path = socketPath + "." + std::to_string(index) + ".png";
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (Renderer::renderWindow(*window, Renderer::Moment::now).save(&buffer, "PNG") &&
            writeBeside(path.substr(path.rfind('/') + 1), png))
            out << "rendered\t" << index << '\t' << path << '\n';
        ++index;
    }
    return out.str();
}

bool settled() { return !QtBackend::hasPendingWork() && !AnimationClock::hasRunningAnimations(); }

void repaintAll() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* host = dynamic_cast<WindowHost*>(widget); host && host->isVisible()) host->repaintContent();
}

// The peer is this application's own user or root.
bool trusted(QLocalSocket& socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
    return peer.uid == 0 || peer.uid == ::getuid();
}

void answer(QLocalSocket* socket, const std::string& socketPath) {
    while (socket->canReadLine()) {
        const std::string request = socket->readLine().trimmed().toStdString();
        std::string reply;
        if (request == "views")
            reply = views();
        else if (request == "settled")
            reply = settled() ? "yes\n" : "no\n";
        else if (request == "render")
            reply = renderAll(socketPath);
        else if (request == "repaint") {
            repaintAll();
            reply = "done\n";
        } else if (request == "hold" || request == "release") {
            DispatchSourceTimer::holdRefreshes(request == "hold");
            reply = "done\n";
        } else
            reply = "unknown\n";
        reply += ".\n";
        socket->write(reply.data(), qint64(reply.size()));
    }
}

// The probe's socket and its window paints live in a folder of this user's that nobody else may
// change, below folders of this user's or root's that nobody else may change either (or that are
// sticky, as /tmp, so nobody else may move what is in them), reached through no link: nobody
// can stand a link in for them or swap a folder on the way. The folder, open; -1 when it is not so.
int openPrivateFolder(const std::string& path) {
    const std::string folder = path.substr(0, path.rfind('/'));
    int open = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::size_t from = 1;
    for (;;) {
        struct stat status {};
        const bool last = from > folder.size();
        const bool trusted = ::fstat(open, &status) == 0 && (status.st_uid == 0 || status.st_uid == ::getuid()) &&
                             (!(status.st_mode & (S_IWGRP | S_IWOTH)) || (!last && (status.st_mode & S_ISVTX)));
        if (!trusted || (last && status.st_uid != ::getuid())) {
            ::close(open);
            return -1;
        }
        if (last) return open;
        const std::size_t end = std::min(folder.find('/', from), folder.size());
        const std::string name = folder.substr(from, end - from);
        const int next = name.empty() || name == "." || name == ".."
                             ? -1
                             : ::openat(open, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(open);
        if (next < 0) return -1;
        open = next;
        from = end + 1;
    }
}

}  // namespace

void TestProbe::startIfAsked() {
    const char* path = std::getenv("SWEEPORA_TEST_PROBE");
    static QLocalServer* server = nullptr;
    if (server || !path || path[0] != '/') return;
    probeFolder = openPrivateFolder(path);
    if (probeFolder < 0) return;
    server = new QLocalServer(qApp);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(QString::fromUtf8(path))) return;
    QObject::connect(server, &QLocalServer::newConnection, [] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            if (!trusted(*socket)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket] { answer(socket, std::getenv("SWEEPORA_TEST_PROBE")); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

}  // namespace platform

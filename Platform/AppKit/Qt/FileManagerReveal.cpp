/*
 * Sends the path to the file manager as a file URI in an asynchronous bus call. When the bus is
 * not connected, or the call ends in an error, the containing folder is opened through the
 * desktop's URL handler and its result becomes the answer.
 */
#include "Platform/AppKit/Qt/FileManagerReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFile>
#include <QStringList>
#include <QUrl>

namespace platform::FileManagerReveal {

namespace {

QString local(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Cuts at the last slash: "/a/b.txt" opens "/a", "/b.txt" opens "/", and a bare "b.txt" opens ".".
bool openFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(local(folder)));
}

}  // namespace

void reveal(const std::string& path, std::function<void(bool shown)> shown) {
    auto bus = QDBusConnection::sessionBus();
    // On this path `shown` runs before reveal returns; otherwise it runs later, from the event
    // loop.
    if (!bus.isConnected()) return shown(openFolder(path));
    auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                               "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QString::fromUtf8(QUrl::fromLocalFile(local(path)).toEncoded())} << QString();
    // An answer that takes longer than three seconds counts as an error, so the folder is opened
    // then.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 3000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path, shown = std::move(shown)](QDBusPendingCallWatcher* done) {
                         // The watcher has no parent and is still emitting its signal here, so it
                         // is deleted from the event loop.
                         done->deleteLater();
                         shown(!done->isError() || openFolder(path));
                     });
}

}  // namespace platform::FileManagerReveal

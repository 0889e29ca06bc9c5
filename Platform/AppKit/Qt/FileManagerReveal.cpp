#include "Platform/AppKit/Qt/FileManagerReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QStringList>
#include <QUrl>

namespace platform::FileManagerReveal {

namespace {

QString local(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

bool reveal(const std::string& path) {
    if (path.empty()) return false;
    const QUrl item = QUrl::fromLocalFile(local(path));
    auto bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                   "org.freedesktop.FileManager1", "ShowItems");
        call << QStringList{QString::fromUtf8(item.toEncoded())} << QString();
        if (bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage) return true;
    }
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(local(folder)));
}

}  // namespace platform::FileManagerReveal

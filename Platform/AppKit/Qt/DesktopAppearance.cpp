#include "Platform/AppKit/Qt/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QObject>
#include <cstdlib>
#include <memory>
#include <optional>

#include "Platform/AppKit/DesktopLook.h"
#include "Platform/Foundation/Locations.h"

namespace platform {

namespace {

const QString portalService = "org.freedesktop.portal.Desktop";
const QString portalPath = "/org/freedesktop/portal/desktop";
const QString settingsInterface = "org.freedesktop.portal.Settings";
const QString appearanceNamespace = "org.freedesktop.appearance";
const QString colorSchemeKey = "color-scheme";

std::optional<std::uint32_t> scheme(QVariant value) {
    // Read answers the value in one variant more than ReadOne.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok ? std::optional(std::uint32_t(number)) : std::nullopt;
}

std::optional<std::uint32_t> readColorScheme(const QDBusConnection& bus) {
    for (const char* method : {"ReadOne", "Read"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
        call << appearanceNamespace << colorSchemeKey;
        const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            if (auto value = scheme(reply.arguments().front())) return value;
    }
    return std::nullopt;
}

QString gtkSettingsFile() {
    for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
        const QString file = QString::fromStdString(Locations::preferences()) + "/" + version + "/settings.ini";
        if (QFile::exists(file)) return file;
    }
    return {};
}

// Folders as well as the file: a settings file made, or replaced by an editor, while the application
// runs is noticed too.
void watchGtkSettings(QFileSystemWatcher& watcher) {
    const QString preferences = QString::fromStdString(Locations::preferences());
    const QStringList paths{preferences, preferences + "/gtk-4.0", preferences + "/gtk-3.0", gtkSettingsFile()};
    for (const QString& path : paths)
        if (!path.isEmpty() && QFileInfo::exists(path) && !watcher.files().contains(path) &&
            !watcher.directories().contains(path))
            watcher.addPath(path);
}

std::optional<Appearance> gtkLook() {
    if (const char* theme = std::getenv("GTK_THEME"); theme && *theme) return DesktopLook::fromGtkTheme(theme);
    QFile file(gtkSettingsFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return DesktopLook::fromGtkSettings(file.readAll().toStdString());
}

// The session bus as the environment names it now (the bus library reads it only once a process),
// else the user's bus in the runtime folder.
QString sessionBusAddress() {
    if (const QString named = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); !named.isEmpty()) return named;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : "unix:path=" + runtime + "/bus";
}

void apply(std::optional<Appearance> look) {
    const Appearance wanted = look.value_or(Appearance::aqua());
    if (Appearance::system() != wanted) Appearance::setSystem(wanted);
}

}  // namespace

// Hears the portal's SettingChanged and the GTK settings file's changes.
class DesktopAppearanceListener : public QObject {
    Q_OBJECT
public:
    ~DesktopAppearanceListener() override {
        if (!busName.isEmpty()) QDBusConnection::disconnectFromBus(busName);
    }
    // Each follow asks on a connection of its own: the session bus of that moment.
    QString busName;
    QFileSystemWatcher watcher;
    // A file rewritten in place sends a change at its truncation and more as it is written: the
    // settings are read once the writes have been quiet a moment, so a read never sees half a file
    // and then no later change.
    QTimer quiet;
public slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        if (group != appearanceNamespace || key != colorSchemeKey) return;
        if (const auto number = scheme(QVariant::fromValue(value))) apply(DesktopLook::fromColorScheme(*number));
    }
};

namespace {
std::unique_ptr<DesktopAppearanceListener>& listener() {
    static std::unique_ptr<DesktopAppearanceListener> instance;
    return instance;
}
}  // namespace

void DesktopAppearance::follow() {
    stop();
    if (const auto look = DesktopLook::forced(std::getenv(DesktopLook::environmentVariable))) return apply(look);
    listener() = std::make_unique<DesktopAppearanceListener>();
    static int follows = 0;
    listener()->busName = QString("sweepora-desktop-appearance-%1").arg(++follows);
    const QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress(), listener()->busName);
    if (bus.isConnected()) {
        if (const auto number = readColorScheme(bus)) {
            QDBusConnection(bus).connect(portalService, portalPath, settingsInterface, "SettingChanged",
                                         listener().get(), SLOT(settingChanged(QString, QString, QDBusVariant)));
            return apply(DesktopLook::fromColorScheme(*number));
        }
    }
    if (!std::getenv("GTK_THEME")) {
        QFileSystemWatcher& watcher = listener()->watcher;
        watchGtkSettings(watcher);
        // A file or folder made since is watched before the settings are read, so no change between
        // the two is missed.
        QTimer& quiet = listener()->quiet;
        quiet.setSingleShot(true);
        quiet.setInterval(100);
        QObject::connect(&quiet, &QTimer::timeout, listener().get(), [] {
            watchGtkSettings(listener()->watcher);
            apply(gtkLook());
        });
        const auto changed = [] {
            watchGtkSettings(listener()->watcher);
            listener()->quiet.start();
        };
        QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, listener().get(), changed);
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, listener().get(), changed);
    }
    apply(gtkLook());
}

void DesktopAppearance::stop() { listener().reset(); }

}  // namespace platform

#include "DesktopAppearance.moc"

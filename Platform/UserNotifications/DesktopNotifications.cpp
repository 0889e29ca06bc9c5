/*
 * Shows notifications through the desktop's D-Bus service and reports what becomes of them.
 * deliver sends an asynchronous Notify call, and its reply brings the id under which shown_ keeps
 * the notification; only then is delivery announced. The service's signals reach the Listener,
 * which passes them on by that id: an action becomes an activation, a close drops the entry.
 * listener_ doubles as the sign that a session bus was found, and the public operations that talk
 * to the service check it first.
 */
#include "Platform/UserNotifications/DesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "Platform/Foundation/Bundle.h"
#include "Platform/System/SystemLog.h"

namespace platform {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString actionKey = QStringLiteral("action");
const QString otherKey = QStringLiteral("other");
// The notification specification reserves this key for a click on the notification itself; the two
// above are this backend's own.
const QString bodyKey = QStringLiteral("default");

QString text(const std::string& value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

// With no bundle, no such key or a value that is not a string, the built-in name is used.
QString applicationName() {
    const auto bundle = Bundle::mainBundle();
    const auto* name = bundle ? bundle->objectForInfoDictionaryKey("CFBundleName") : nullptr;
    const auto value = name ? name->asString() : std::nullopt;
    return value ? text(*value) : QStringLiteral("Sweepora");
}

void unavailable(const std::string& why) {
    SystemLog::logOnce("desktop-notifications", "Notifications are not shown: " + why);
}

}  // namespace

// Receives the service's signals on Qt's thread, which is the main queue's.
struct DesktopNotifications::Listener : QObject {
    Q_OBJECT

public:
    explicit Listener(DesktopNotifications& owner) : owner_(owner) {}

public slots:
    void actionInvoked(uint id, const QString& action) { owner_.actionInvoked(id, action.toStdString()); }
    void notificationClosed(uint id, uint) { owner_.closed(id); }

private:
    // A plain reference suffices because the owner holds this object through listener_.
    DesktopNotifications& owner_;
};

DesktopNotifications::DesktopNotifications() {
    // Leaving early keeps listener_ null: deliver then only logs, and removal does nothing.
    if (!QCoreApplication::instance()) return;
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    listener_ = std::make_unique<Listener>(*this);
    // Qt matches these slots by their text, so the signatures here must change together with the
    // Listener's slots.
    bus.connect(service, objectPath, interface, QStringLiteral("ActionInvoked"), listener_.get(),
                SLOT(actionInvoked(uint, QString)));
    bus.connect(service, objectPath, interface, QStringLiteral("NotificationClosed"), listener_.get(),
                SLOT(notificationClosed(uint, uint)));
}

// Defined here because deleting through listener_ needs the complete Listener type, which the
// header only declares.
DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::deliver(const UserNotification& notification) {
    if (!listener_) return unavailable("no session bus");
    auto call = QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("Notify"));
    // The list is flat, key then label. With an action button titled "Open" it reads "default",
    // "", "action", "Open".
    QStringList actions{bodyKey, QString()};
    if (notification.hasActionButton) actions << actionKey << text(notification.actionButtonTitle);
    if (!notification.otherButtonTitle.empty()) actions << otherKey << text(notification.otherButtonTitle);
    QVariantMap hints;
    if (notification.playsDefaultSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // Order and types follow Notify's signature, hence the explicit uint and int. Id 0 asks for a
    // new notification rather than a replacement, the empty string is the icon, and -1 leaves the
    // display time to the service.
    call << applicationName() << uint(0) << QString() << text(notification.title) << text(notification.subtitle)
         << actions << hints << int(-1);
    // The listener is the watcher's parent and the connection's context, so destroying the centre
    // also drops pending replies before their lambda could use `this`.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), listener_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, listener_.get(),
                     [this, notification](QDBusPendingCallWatcher* finished) {
                         QDBusPendingReply<uint> reply = *finished;
                         // The watcher is still emitting this signal, so its deletion is left to
                         // the event loop.
                         finished->deleteLater();
                         if (reply.isError()) return unavailable(reply.error().message().toStdString());
                         shown_[reply.value()] = notification;
                         announceDelivery(notification);
                     });
}

void DesktopNotifications::removeAllDeliveredNotifications() {
    if (!listener_) return;
    for (const auto& [id, notification] : shown_) {
        auto call = QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("CloseNotification"));
        call << id;
        QDBusConnection::sessionBus().asyncCall(call);
    }
    // Emptied without waiting for the service: a late action for these ids is ignored, and a late
    // close finds nothing to erase.
    shown_.clear();
}

void DesktopNotifications::actionInvoked(std::uint32_t id, const std::string& action) {
    const auto found = shown_.find(id);
    // Ids that were closed, removed or not handed out to this centre are ignored.
    if (found == shown_.end()) return;
    // Any key other than the first two, "other" included, counts as the additional action.
    const auto activation = action == actionKey.toStdString() ? UserNotificationActivation::actionButtonClicked
                            : action == bodyKey.toStdString() ? UserNotificationActivation::contentsClicked
                                                              : UserNotificationActivation::additionalActionClicked;
    announceActivation(found->second, activation);
}

void DesktopNotifications::closed(std::uint32_t id) { shown_.erase(id); }

}  // namespace platform

#include "DesktopNotifications.moc"

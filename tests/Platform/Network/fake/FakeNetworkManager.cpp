// A stand-in for NetworkManager on a private bus: one wireless device (wlan0) seeing two access
// points ("Home", saved with a password, and "Cafe"), and an ethernet device. A join comes up
// only with the password given as the first argument; each join and each removed profile is
// written as a line to standard output.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <cstdio>

namespace {

using Settings = QMap<QString, QVariantMap>;
const QString root = "/org/freedesktop/NetworkManager";

// Wrapped as an object path because D-Bus gives paths a type of their own, distinct from strings.
QVariant path(const QString& text) { return QVariant::fromValue(QDBusObjectPath(text)); }
QVariant paths(const QStringList& texts) {
    QList<QDBusObjectPath> list;
    for (const QString& text : texts) list << QDBusObjectPath(text);
    return QVariant::fromValue(list);
}
// Flushed line by line, since output to a pipe is otherwise held back in a buffer and a test
// waiting for the line would hang.
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// One virtual object answers for the whole tree below root: calls are told apart by member name,
// and by object path where the answer depends on it. Joins and scans leave their result in the
// fields, which later GetAll calls report.
class Manager : public QDBusVirtualObject {
public:
    explicit Manager(QString password) : password(std::move(password)) {}
    // Compared with the offered password exactly, spaces included.
    QString password;
    // Raised by each RequestScan, so a client comparing LastScan before and after sees that the
    // scan has finished.
    qlonglong lastScan = 1;
    // Outcome of the latest join or activation, reported as the State of ActiveConnection/1.
    uint activeState = 1;

    QString introspect(const QString&) const override { return {}; }

    // Device 1 has two interfaces, so the end of the interface name picks the set: "Device" for
    // the general one, "Wireless" for the radio. Access points and the active connection are
    // chosen by path alone, and anything else gets an empty map. Numbers carry a u suffix so that
    // they travel as unsigned integers.
    QVariantMap properties(const QString& object, const QString& interface) const {
        if (object == root + "/Devices/1" && interface.endsWith("Device"))
            return {{"DeviceType", 2u}, {"Interface", "wlan0"}, {"State", 100u}};
        if (object == root + "/Devices/2" && interface.endsWith("Device"))
            return {{"DeviceType", 1u}, {"Interface", "eth0"}, {"State", 100u}};
        if (object == root + "/Devices/1" && interface.endsWith("Wireless"))
            return {{"Mode", 2u},
                    {"Bitrate", 866000u},
                    {"HwAddress", "02:00:00:AA:BB:CC"},
                    {"ActiveAccessPoint", path(root + "/AccessPoint/1")},
                    {"LastScan", lastScan}};
        // The network name is sent as bytes, since an SSID is not bound to be text.
        if (object == root + "/AccessPoint/1")
            return {{"Ssid", QByteArray("Home")},
                    {"HwAddress", "AA:00:00:00:00:01"},
                    {"Frequency", 5180u},
                    {"Strength", 70u},
                    {"Flags", 1u},
                    {"WpaFlags", 0u},
                    {"RsnFlags", 0x188u},
                    {"Mode", 2u}};
        if (object == root + "/AccessPoint/2")
            return {{"Ssid", QByteArray("Cafe")},
                    {"HwAddress", "AA:00:00:00:00:02"},
                    {"Frequency", 2437u},
                    {"Strength", 40u},
                    {"Flags", 1u},
                    {"WpaFlags", 0u},
                    {"RsnFlags", 0x188u},
                    {"Mode", 2u}};
        if (object == root + "/ActiveConnection/1") return {{"State", activeState}};
        return {};
    }

    // Returning true tells Qt that the call was answered; false at the end makes Qt send the
    // caller an error for an unknown member.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString object = message.path(), member = message.member();
        auto reply = [&](const QVariantList& values) { return connection.send(message.createReply(values)); };
        // The first argument of GetAll names the interface whose properties are wanted.
        if (member == "GetAll") return reply({properties(object, message.arguments().value(0).toString())});
        if (member == "GetDevices") return reply({paths({root + "/Devices/1", root + "/Devices/2"})});
        if (member == "RequestScan") {
            ++lastScan;
            return reply({});
        }
        if (member == "GetAllAccessPoints") return reply({paths({root + "/AccessPoint/1", root + "/AccessPoint/2"})});
        if (member == "ListConnections") return reply({paths({root + "/Settings/1"})});
        // The saved profile is described without its password, which a client has to ask for
        // separately through GetSecrets.
        if (member == "GetSettings") {
            Settings settings;
            settings["connection"]["type"] = "802-11-wireless";
            settings["802-11-wireless"]["ssid"] = QByteArray("Home");
            return reply({QVariant::fromValue(settings)});
        }
        if (member == "GetSecrets") {
            Settings secrets;
            secrets["802-11-wireless-security"]["psk"] = "home secret";
            return reply({QVariant::fromValue(secrets)});
        }
        if (member == "AddAndActivateConnection") {
            // Nested maps arrive still in marshalled form, so they need qdbus_cast rather than a
            // plain conversion. A missing section or key then reads as an empty string.
            const Settings settings = qdbus_cast<Settings>(message.arguments().value(0));
            const QString psk = settings.value("802-11-wireless-security").value("psk").toString();
            // Argument 2 is the access point to join. The line is written before the reply, so it
            // precedes that of any deletion the client sends in response.
            say("join " + settings.value("802-11-wireless").value("ssid").toString() + " [" + psk + "] " +
                message.arguments().value(2).value<QDBusObjectPath>().path());
            // The call itself succeeds even with a wrong password; the refusal shows only in the
            // connection's State, 2 for activated and 4 for deactivated. With password "sesame", a
            // psk of "sesame " gives 4.
            activeState = psk == password ? 2u : 4u;
            // Settings/9 is the new profile, distinct from the saved Settings/1, so a later Delete
            // shows which of them was removed.
            return reply({path(root + "/Settings/9"), path(root + "/ActiveConnection/1")});
        }
        // A saved profile comes up without any password check.
        if (member == "ActivateConnection") {
            say("activate " + message.arguments().value(0).value<QDBusObjectPath>().path());
            activeState = 2;
            return reply({path(root + "/ActiveConnection/1")});
        }
        // Only records the request: the listed connections stay as they are.
        if (member == "Delete") {
            say("delete " + object);
            return reply({});
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Needed before a Settings value is sent or received, as QtDBus can only marshal a custom map
    // type once it is registered.
    qDBusRegisterMetaType<Settings>();
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without an argument the password is empty, so only a join that carries no password comes up.
    Manager manager(argc > 1 ? QString::fromUtf8(argv[1]) : QString());
    // The objects are registered before the name is claimed, so a client that sees the name finds
    // them in place. SubPath routes every path below root to the manager.
    if (!bus.registerVirtualObject(root, &manager, QDBusConnection::SubPath) ||
        !bus.registerService("org.freedesktop.NetworkManager"))
        return 1;
    say("ready");
    return app.exec();
}

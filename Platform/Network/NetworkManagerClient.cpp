#include "Platform/Network/NetworkManagerClient.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <atomic>
#include <chrono>
#include <thread>

#include "Platform/Network/WirelessValues.h"

namespace platform {

namespace {

using namespace std::chrono_literals;
using Properties = QVariantMap;
using ConnectionSettings = QMap<QString, QVariantMap>;

const QString service = "org.freedesktop.NetworkManager";
const QString rootPath = "/org/freedesktop/NetworkManager";
const QString managerInterface = "org.freedesktop.NetworkManager";
const QString deviceInterface = "org.freedesktop.NetworkManager.Device";
const QString wirelessInterface = "org.freedesktop.NetworkManager.Device.Wireless";
const QString accessPointInterface = "org.freedesktop.NetworkManager.AccessPoint";
const QString activeInterface = "org.freedesktop.NetworkManager.Connection.Active";
const QString settingsPath = "/org/freedesktop/NetworkManager/Settings";
const QString settingsInterface = "org.freedesktop.NetworkManager.Settings";
const QString settingsConnectionInterface = "org.freedesktop.NetworkManager.Settings.Connection";
const QString propertiesInterface = "org.freedesktop.DBus.Properties";

constexpr int callTimeout = 5000;  // milliseconds
constexpr int authorizedCallTimeout = 120000;  // a call the system may first ask the user to authorize
constexpr auto scanWait = 12s;
constexpr auto activationWait = 60s;
constexpr uint deviceTypeWifi = 2;
constexpr uint deviceStateActivated = 100;
constexpr uint activeStateActivated = 2, activeStateDeactivated = 4;

class NetworkManagerClient final : public WirelessClient {
public:
    NetworkManagerClient() : bus_(openSystemBus()) { qDBusRegisterMetaType<ConnectionSettings>(); }
    ~NetworkManagerClient() override { QDBusConnection::disconnectFromBus(bus_.name()); }

    WirelessState state() override {
        if (!running()) return WirelessState::noNetworkManager;
        return wirelessDevices().empty() ? WirelessState::noWirelessDevice : WirelessState::ready;
    }

    std::vector<std::string> interfaceNames() override {
        std::vector<std::string> names;
        for (const Device& device : wirelessDevices()) names.push_back(device.name);
        return names;
    }

    std::optional<CWInterface> interfaceWithName(const std::string& name) override {
        for (const Device& device : wirelessDevices())
            if (device.name == name) return interfaceOf(device);
        return std::nullopt;
    }

    std::optional<CWInterface> defaultInterface() override {
        const std::vector<Device> devices = wirelessDevices();
        for (const Device& device : devices)
            if (device.state == deviceStateActivated) return interfaceOf(device);
        return devices.empty() ? std::nullopt : std::optional(interfaceOf(devices.front()));
    }

    std::optional<std::vector<CWNetwork>> scanForNetworks(const std::string& interfaceName) override {
        const std::optional<Device> device = deviceNamed(interfaceName);
        if (!device) return std::nullopt;
        const qlonglong before = properties(device->path, wirelessInterface).value("LastScan").toLongLong();
        QDBusMessage scan = QDBusMessage::createMethodCall(service, device->path, wirelessInterface, "RequestScan");
        scan << QVariantMap();
        // Refused when a scan ran a moment ago: the results of that one stand.
        const bool requested = bus_.call(scan, QDBus::Block, callTimeout).type() == QDBusMessage::ReplyMessage;
        for (auto waited = 0ms; requested && waited < scanWait; waited += 250ms) {
            if (properties(device->path, wirelessInterface).value("LastScan").toLongLong() != before) break;
            std::this_thread::sleep_for(250ms);
        }
        std::optional<QList<QDBusObjectPath>> points =
            objectPaths(device->path, wirelessInterface, "GetAllAccessPoints");
        if (!points) return std::nullopt;
        std::vector<CWNetwork> networks;
        for (const QDBusObjectPath& point : *points)
            if (auto network = networkAt(point.path())) networks.push_back(std::move(*network));
        return networks;
    }

    JoinResult associate(const std::string& interfaceName, const CWNetwork& network, const std::string& password) override {
        const std::optional<Device> device = deviceNamed(interfaceName);
        if (!device) return {false, "The wireless device is gone."};
        const QString point = accessPointPath(*device, network);
        const std::optional<QString> saved =
            password.empty() && network.ssid ? savedConnection(*network.ssid) : std::nullopt;

        QDBusMessage call;
        if (saved) {
            call = QDBusMessage::createMethodCall(service, rootPath, managerInterface, "ActivateConnection");
            call << QVariant::fromValue(QDBusObjectPath(*saved)) << QVariant::fromValue(QDBusObjectPath(device->path))
                 << QVariant::fromValue(QDBusObjectPath(point.isEmpty() ? "/" : point));
        } else {
            ConnectionSettings settings;
            settings["802-11-wireless"]["ssid"] = QByteArray::fromStdString(network.ssid.value_or(""));
            if (!password.empty()) {
                const bool wep = network.supportsSecurity(CWSecurity::WEP) && !wirelessvalues::usesWpa(network);
                settings["802-11-wireless-security"]["key-mgmt"] = wep ? "none" : "wpa-psk";
                settings["802-11-wireless-security"][wep ? "wep-key0" : "psk"] = QString::fromStdString(password);
            }
            call = QDBusMessage::createMethodCall(service, rootPath, managerInterface, "AddAndActivateConnection");
            call << QVariant::fromValue(settings) << QVariant::fromValue(QDBusObjectPath(device->path))
                 << QVariant::fromValue(QDBusObjectPath(point.isEmpty() ? "/" : point));
        }
        call.setInteractiveAuthorizationAllowed(true);
        const QDBusMessage reply = bus_.call(call, QDBus::Block, authorizedCallTimeout);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {false, "The system refused to join the network: " + reply.errorMessage().toStdString()};
        const QString active = reply.arguments().back().value<QDBusObjectPath>().path();
        const QString added = saved ? QString() : reply.arguments().front().value<QDBusObjectPath>().path();

        const bool activated = waitActivated(active);
        if (!activated && !added.isEmpty()) {
            // A network joined anew that did not come up leaves no profile with a wrong password.
            bus_.call(QDBusMessage::createMethodCall(service, added, settingsConnectionInterface, "Delete"),
                      QDBus::Block, callTimeout);
        }
        if (activated) return {true, ""};
        return {false, "The connection could not be activated. Check the password and try again."};
    }

    std::optional<std::string> savedPassword(const std::string& ssid) override {
        const std::optional<QString> saved = savedConnection(ssid);
        if (!saved) return std::nullopt;
        QDBusMessage call = QDBusMessage::createMethodCall(service, *saved, settingsConnectionInterface, "GetSecrets");
        call << QString("802-11-wireless-security");
        call.setInteractiveAuthorizationAllowed(true);
        const QDBusMessage reply = bus_.call(call, QDBus::Block, authorizedCallTimeout);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        const ConnectionSettings secrets = qdbus_cast<ConnectionSettings>(reply.arguments().front());
        const QVariantMap security = secrets.value("802-11-wireless-security");
        for (const char* key : {"psk", "wep-key0", "leap-password"})
            if (security.contains(key)) return security.value(key).toString().toStdString();
        return std::nullopt;
    }

private:
    struct Device {
        QString path;
        std::string name;
        uint state = 0;
    };

    // The bus library reads the bus address once a process: the variable is read here on each opening.
    static QDBusConnection openSystemBus() {
        const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
        return address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, connectionName())
                                 : QDBusConnection::connectToBus(address, connectionName());
    }

    static QString connectionName() {
        static std::atomic<int> next{0};
        return QString("sweepora-wireless-%1").arg(next++);
    }

    bool running() const {
        return bus_.isConnected() && bus_.interface() && bus_.interface()->isServiceRegistered(service).value();
    }

    Properties properties(const QString& path, const QString& interface) const {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, propertiesInterface, "GetAll");
        call << interface;
        const QDBusMessage reply = bus_.call(call, QDBus::Block, callTimeout);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return qdbus_cast<Properties>(reply.arguments().front());
    }

    std::optional<QList<QDBusObjectPath>> objectPaths(const QString& path, const QString& interface,
                                                      const QString& method) const {
        const QDBusMessage reply =
            bus_.call(QDBusMessage::createMethodCall(service, path, interface, method), QDBus::Block, callTimeout);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().front());
    }

    std::vector<Device> wirelessDevices() const {
        std::vector<Device> devices;
        if (!bus_.isConnected()) return devices;
        const auto paths = objectPaths(rootPath, managerInterface, "GetDevices");
        if (!paths) return devices;
        for (const QDBusObjectPath& path : *paths) {
            const Properties device = properties(path.path(), deviceInterface);
            if (device.value("DeviceType").toUInt() != deviceTypeWifi) continue;
            devices.push_back(
                {path.path(), device.value("Interface").toString().toStdString(), device.value("State").toUInt()});
        }
        return devices;
    }

    std::optional<Device> deviceNamed(const std::string& name) const {
        for (const Device& device : wirelessDevices())
            if (device.name == name) return device;
        return std::nullopt;
    }

    std::optional<CWNetwork> networkAt(const QString& path) const {
        const Properties point = properties(path, accessPointInterface);
        if (point.isEmpty()) return std::nullopt;
        wirelessvalues::AccessPoint values;
        values.ssid = point.value("Ssid").toByteArray().toStdString();
        values.hardwareAddress = point.value("HwAddress").toString().toStdString();
        values.frequency = point.value("Frequency").toUInt();
        values.strength = point.value("Strength").toUInt();
        values.flags = point.value("Flags").toUInt();
        values.wpaFlags = point.value("WpaFlags").toUInt();
        values.rsnFlags = point.value("RsnFlags").toUInt();
        values.mode = point.value("Mode").toUInt();
        return wirelessvalues::network(values);
    }

    CWInterface interfaceOf(const Device& device) const {
        const Properties wireless = properties(device.path, wirelessInterface);
        CWInterface interface;
        interface.interfaceName = device.name;
        interface.serviceActive = device.state == deviceStateActivated;
        interface.interfaceMode = wirelessvalues::interfaceMode(wireless.value("Mode").toUInt());
        interface.transmitRate = wireless.value("Bitrate").toUInt() / 1000.0;
        if (const QString address = wireless.value("HwAddress").toString(); !address.isEmpty())
            interface.hardwareAddress = address.toLower().toStdString();
        const QString active = wireless.value("ActiveAccessPoint").value<QDBusObjectPath>().path();
        if (!active.isEmpty() && active != "/") {
            if (std::optional<CWNetwork> joined = networkAt(active)) {
                interface.ssid = joined->ssid;
                interface.bssid = joined->bssid;
                interface.wlanChannel = joined->wlanChannel;
                interface.rssiValue = joined->rssiValue;
                interface.security = wirelessvalues::strongest(joined->securities);
            }
        }
        return interface;
    }

    QString accessPointPath(const Device& device, const CWNetwork& network) const {
        const auto points = objectPaths(device.path, wirelessInterface, "GetAllAccessPoints");
        if (!points || !network.bssid) return {};
        for (const QDBusObjectPath& point : *points)
            if (properties(point.path(), accessPointInterface).value("HwAddress").toString().toLower().toStdString() ==
                *network.bssid)
                return point.path();
        return {};
    }

    // The saved wireless profile of `ssid`.
    std::optional<QString> savedConnection(const std::string& ssid) const {
        const auto connections = objectPaths(settingsPath, settingsInterface, "ListConnections");
        if (!connections) return std::nullopt;
        for (const QDBusObjectPath& path : *connections) {
            const QDBusMessage reply = bus_.call(
                QDBusMessage::createMethodCall(service, path.path(), settingsConnectionInterface, "GetSettings"),
                QDBus::Block, callTimeout);
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) continue;
            const ConnectionSettings settings = qdbus_cast<ConnectionSettings>(reply.arguments().front());
            if (settings.value("802-11-wireless").value("ssid").toByteArray().toStdString() == ssid) return path.path();
        }
        return std::nullopt;
    }

    bool waitActivated(const QString& active) const {
        for (auto waited = 0ms; waited < activationWait; waited += 250ms) {
            const Properties state = properties(active, activeInterface);
            if (state.isEmpty()) return false;  // the attempt is gone
            const uint value = state.value("State").toUInt();
            if (value == activeStateActivated) return true;
            if (value == activeStateDeactivated) return false;
            std::this_thread::sleep_for(250ms);
        }
        return false;
    }

    QDBusConnection bus_;
};

}  // namespace

std::shared_ptr<WirelessClient> makeNetworkManagerClient() { return std::make_shared<NetworkManagerClient>(); }

}  // namespace platform

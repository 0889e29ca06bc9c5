// A stand-in for the XDG desktop portal's settings on a private session bus: answers the
// appearance color-scheme it was started with, and takes a new one from each line of its input,
// announcing it with SettingChanged.
#include <unistd.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

namespace {

const QString path = "/org/freedesktop/portal/desktop";
const QString settings = "org.freedesktop.portal.Settings";

class Settings : public QDBusVirtualObject {
public:
    explicit Settings(uint scheme) : scheme(scheme) {}
    uint scheme;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != settings) return false;
        const QVariant value = QVariant::fromValue(QDBusVariant(scheme));
        if (message.member() == "ReadOne") return connection.send(message.createReply(value));
        // The older method answers the value inside one variant more.
        if (message.member() == "Read")
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Settings object(argc > 1 ? uint(std::atoi(argv[1])) : 0);
    if (!bus.registerVirtualObject(path, &object) || !bus.registerService("org.freedesktop.portal.Desktop")) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[16] = {};
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) return QCoreApplication::quit();
        object.scheme = uint(std::atoi(line));
        QDBusMessage changed = QDBusMessage::createSignal(path, settings, "SettingChanged");
        changed << QString("org.freedesktop.appearance") << QString("color-scheme")
                << QVariant::fromValue(QDBusVariant(object.scheme));
        bus.send(changed);
    });
    return app.exec();
}

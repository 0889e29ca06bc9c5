/*
 * Drives the notification backend against a real but private dbus-daemon, with a fake notification
 * service on the same bus. A delivered notification goes out as a Notify call, the fake answers
 * with an id, and button signals carrying that id come back to the delegate as activations.
 * Service, backend and test share one process, so the waits go through pumpUntil, which runs both
 * Qt's events and the main dispatch queue. A second test has no bus of its own and expects no
 * delivery.
 */
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/UserNotifications/DesktopNotifications.h"

namespace {

using platform::UserNotificationActivation;

// A session bus of the test's own: a dbus-daemon it starts and stops, by its process id.
class PrivateBus {
public:
    // The first line read is taken as the address and the second as the process id. With --fork
    // the daemon detaches itself, so pclose does not wait for it to end. If it cannot start, the
    // address stays empty and the id 0, and the test has to check the address.
    PrivateBus() {
        std::FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!out) return;
        char line[512];
        // fgets keeps the newline, which must not become part of the address.
        if (std::fgets(line, sizeof line, out)) address_ = std::string(line).substr(0, std::string(line).find('\n'));
        if (std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
        ::pclose(out);
    }
    ~PrivateBus() {
        // The guard matters because kill with id 0 would signal the test's own process group.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }
    const std::string& address() const { return address_; }

private:
    std::string address_;
    pid_t pid_ = 0;
};

// The desktop's notification service as far as the backend uses it: Notify answers an id,
// CloseNotification is recorded, and the test sends ActionInvoked.
class FakeService : public QDBusVirtualObject {
public:
    std::vector<QList<QVariant>> notified;
    std::vector<uint> closed;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == "Notify") {
            notified.push_back(message.arguments());
            // The answer is the same id, 7, for each Notify; the signals sent later and the
            // expected CloseNotification argument must match it.
            connection.send(message.createReply(QVariant::fromValue(uint(7))));
            return true;
        }
        if (message.member() == "CloseNotification") {
            closed.push_back(message.arguments().value(0).toUInt());
            connection.send(message.createReply());
            return true;
        }
        // Returning false tells Qt that the call was not handled here.
        return false;
    }
};

class Delegate : public platform::UserNotificationCenterDelegate {
public:
    int deliveries = 0;
    std::vector<UserNotificationActivation> activations;
    void didDeliver(platform::UserNotificationCenter&, const platform::UserNotification&) override { ++deliveries; }
    void didActivate(platform::UserNotificationCenter&, const platform::UserNotification&,
                     UserNotificationActivation activation) override {
        activations.push_back(activation);
    }
};

// Qt's events are processed before the condition is checked, because the fake service gets its
// calls and the backend its answers through them. Waiting without pumping would leave both sides
// idle until the five seconds are over.
bool pumpUntil(const std::function<bool()>& done) {
    return platform::DispatchQueue::pumpMainUntil(
        [&] {
            QCoreApplication::processEvents();
            return done();
        },
        std::chrono::seconds(5));
}

TEST(DesktopNotificationsTest, NotifiesOverTheSessionBusAndHearsTheButtons) {
    // Declared first and so destroyed last: the daemon outlives the connections and objects below
    // that use it.
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    int argc = 1;
    // QCoreApplication keeps references to argc and argv, so both must be modifiable and live as
    // long as it does.
    char name[] = "usernotifications_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    // The fake gets a named connection of its own, so its calls and signals really cross the bus.
    // The service name and object are registered before the delivery, or Notify would find nobody
    // to answer it.
    auto service = QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "fake-notifications");
    FakeService fake;
    ASSERT_TRUE(service.registerService("org.freedesktop.Notifications"));
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/Notifications", &fake));

    auto center = std::make_shared<platform::DesktopNotifications>();
    auto delegate = std::make_shared<Delegate>();
    center->setDelegate(delegate);
    platform::UserNotification notification;
    notification.title = "New App move to Trash";
    notification.subtitle = "Open our app to clean association file";
    notification.hasActionButton = true;
    notification.actionButtonTitle = "Clean";
    notification.otherButtonTitle = "Cancel";
    center->deliver(notification);
    ASSERT_TRUE(pumpUntil([&] { return delegate->deliveries == 1; }));
    ASSERT_EQ(fake.notified.size(), 1u);
    const auto& arguments = fake.notified[0];
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_EQ(arguments[3].toString(), "New App move to Trash");
    EXPECT_EQ(arguments[4].toString(), "Open our app to clean association file");
    // The actions are one flat list of key and label pairs: the click on the body has an empty
    // label, then come the action button and the other button.
    EXPECT_EQ(arguments[5].toStringList(), (QStringList{"default", "", "action", "Clean", "other", "Cancel"}));

    // The order differs from that of the list above, so a mapping by position would fail. Three
    // activations for the same id also show that the first does not make the backend forget the
    // notification.
    for (const char* action : {"default", "other", "action"}) {
        auto signal = QDBusMessage::createSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                                 "ActionInvoked");
        signal << uint(7) << QString(action);
        service.send(signal);
    }
    ASSERT_TRUE(pumpUntil([&] { return delegate->activations.size() == 3; }));
    EXPECT_EQ(delegate->activations,
              (std::vector<UserNotificationActivation>{UserNotificationActivation::contentsClicked,
                                                       UserNotificationActivation::additionalActionClicked,
                                                       UserNotificationActivation::actionButtonClicked}));

    center->removeAllDeliveredNotifications();
    ASSERT_TRUE(pumpUntil([&] { return !fake.closed.empty(); }));
    EXPECT_EQ(fake.closed, std::vector<uint>{7});
    // The environment variable is cleared too, since its address points to a daemon that stops
    // when this test ends.
    service.unregisterService("org.freedesktop.Notifications");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(DesktopNotificationsTest, WithoutABusNothingIsShownAndNothingBreaks) {
    auto center = std::make_shared<platform::DesktopNotifications>();
    auto delegate = std::make_shared<Delegate>();
    center->setDelegate(delegate);
    center->deliver({});
    center->removeAllDeliveredNotifications();
    // Work left on the main queue runs before the count is read, so a late delivery would still be
    // noticed.
    platform::DispatchQueue::drainMain();
    EXPECT_EQ(delegate->deliveries, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <vector>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/Qt/OutsidePresses.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/Integration/Display/driver/XSession.h"
#include "tests/Platform/AppKit/Qt/HostOf.h"

using namespace platform;

namespace {

const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// Presses on a real X server reach the application's global monitors, as a click in another
// application does; one on the application's own window does not.
TEST(OutsidePresses, APressOutsideTheApplicationsWindowsReachesItsGlobalMonitors) {
    std::string why;
    auto server = roadtest::XSession::start(why);
    if (!server) GTEST_SKIP() << why;
    QtBackend::install();
    const auto window = Window::make({100, 100, 300, 200});
    window->makeKeyAndOrderFront();
    QtBackend::processEvents();
    const auto* host = qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    const QPoint inside = host->geometry().center();

    std::vector<EventType> heard;
    const int token = Application::shared().addGlobalMonitor(
        eventMask(EventType::leftMouseDown) | eventMask(EventType::rightMouseDown),
        [&](const Event& event) { heard.push_back(event.type); });
    ASSERT_TRUE(OutsidePresses::start(server->name()));
    // Waits long for what must come, and a second for what must not.
    const auto pumpUntil = [&](std::size_t count, std::chrono::seconds wait = std::chrono::seconds(10)) {
        return DispatchQueue::pumpMainUntil(
            [&] {
                QtBackend::processEvents();
                return heard.size() >= count;
            },
            wait);
    };
    server->click(5, 5);
    EXPECT_TRUE(pumpUntil(1));
    // Where a press was is asked of the server when it is heard: one press at a time, as a hand
    // gives them.
    server->click(inside.x(), inside.y());
    EXPECT_FALSE(pumpUntil(2, std::chrono::seconds(2)));
    server->click(8, 8);
    EXPECT_TRUE(pumpUntil(2));
    EXPECT_EQ(heard, (std::vector<EventType>{EventType::leftMouseDown, EventType::leftMouseDown}))
        << "the press on our own window is that window's";

    OutsidePresses::stop();
    server->click(5, 5);
    EXPECT_FALSE(pumpUntil(3, std::chrono::seconds(1))) << "stopped, nothing more is heard";
    Application::shared().removeMonitor(token);
    window->orderOut();
    Application::shared().reset();
}

}  // namespace

#include <gtest/gtest.h>

#include <QEventLoop>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace platform {
namespace {

const bool offscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 1), true);

// A quit signal that arrives while an alert is up, asked from a main-queue block with more blocks
// behind it, ends the application's loop with its ordinary code.
TEST(QuitWhileModalTest, AQuitSignalWhileAnAlertIsUpEndsTheLoopCleanly) {
    bool alerted = false, ranBehind = false;
    // As Qt's message box does: the alert runs a nested loop, in which main-queue blocks keep running.
    ModalHost::shared().setHandler([&](const ModalHost::Request&) -> std::optional<ModalHost::Answer> {
        alerted = true;
        DispatchQueue::main().async([] { std::raise(SIGTERM); });
        QEventLoop loop;
        loop.exec();
        return std::nullopt;
    });
    DispatchQueue::main().async([] {
        Alert alert;
        alert.messageText = "Cleaned";
        alert.addButton("OK");
        alert.runModal();
    });
    DispatchQueue::main().async([&] { ranBehind = true; });
    int code = -1;
    EXPECT_NO_THROW(code = QtBackend::run());
    QtBackend::uninstall();
    ModalHost::shared().reset();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerted);
    EXPECT_TRUE(ranBehind);
}

}  // namespace
}  // namespace platform

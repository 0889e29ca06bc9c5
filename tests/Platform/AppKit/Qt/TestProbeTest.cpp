#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <filesystem>
#include <string>

#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/TestProbe.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Support/TempDir.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// What the probe at `socketPath` answers to `request`, the events of this thread run meanwhile.
std::string ask(const std::string& socketPath, const std::string& request) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(2000)) return "not connected";
    socket.write((request + "\n").c_str());
    std::string reply;
    QElapsedTimer clock;
    clock.start();
    while (reply.find(".\n") == std::string::npos && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        socket.waitForReadyRead(10);
        reply += socket.readAll().toStdString();
    }
    return reply;
}

// The probe listens only in a folder nobody but its user (or root) could change or swap, down from
// "/", and writes its window paints through no link: another user who owns a folder on the way
// could otherwise swap the probe's folder for one whose paints are links to the user's files.
TEST(TestProbe, ListensOnlyBelowFoldersNobodyElseControlsAndPaintsThroughNoLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    QtBackend::install();
    testsupport::TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));

    const std::string others = dir / "others", below = others + "/mine";
    fs::create_directories(below);
    ASSERT_EQ(::chown(others.c_str(), 4242, 4242), 0);
    fs::permissions(below, fs::perms(0700));
    qputenv("SWEEPORA_TEST_PROBE", QByteArray::fromStdString(below + "/probe"));
    TestProbe::startIfAsked();
    EXPECT_FALSE(fs::exists(below + "/probe")) << "listening below another user's folder";

    const std::string mine = dir / "private", probe = mine + "/probe";
    fs::create_directories(mine);
    fs::permissions(mine, fs::perms(0700));
    const std::string victim = dir.write("victim.txt", "precious");
    for (int index = 0; index < 8; ++index)
        fs::create_symlink(victim, probe + "." + std::to_string(index) + ".png");
    auto window = Window::make({0, 0, 120, 80});
    window->makeKeyAndOrderFront();
    qputenv("SWEEPORA_TEST_PROBE", QByteArray::fromStdString(probe));
    TestProbe::startIfAsked();
    ASSERT_TRUE(fs::exists(probe));

    EXPECT_EQ(ask(probe, "render"), ".\n");
    EXPECT_EQ(FileManager::contentsOfFile(victim), "precious");
    for (int index = 0; index < 8; ++index) fs::remove(probe + "." + std::to_string(index) + ".png");
    EXPECT_NE(ask(probe, "render").find("rendered\t"), std::string::npos);
    window->close();
}

}  // namespace

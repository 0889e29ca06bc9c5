#include "Platform/AppKit/Qt/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <iterator>
#include <string>

#include "Platform/AppKit/Application.h"
#include "Platform/System/SystemLog.h"

namespace platform {

namespace {

constexpr int quitSignals[] = {SIGTERM, SIGINT};

// One loop per process, so one pipe: written by the handler, read on the main thread.
int pipeEnds[2] = {-1, -1};
struct sigaction previous[std::size(quitSignals)];

void askToQuit(int) {
    const int saved = errno;
    const char byte = 0;
    // Full (a quit is pending already) or closed: nothing more to ask.
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        SWEEPORA_SYSLOG(error, "Quit signals are not handled: no pipe (errno " + std::to_string(errno) + ")");
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {}
        Application::shared().terminate();
    });
    struct sigaction action {};
    action.sa_handler = askToQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(quitSignals); ++i) {
        ::sigaction(quitSignals[i], nullptr, &previous[i]);
        // Started with it ignored (a background job of a script): the starter meant it so.
        if (previous[i].sa_handler != SIG_IGN) ::sigaction(quitSignals[i], &action, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    if (!notifier_) return;
    for (std::size_t i = 0; i < std::size(quitSignals); ++i) ::sigaction(quitSignals[i], &previous[i], nullptr);
    notifier_.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

}  // namespace platform

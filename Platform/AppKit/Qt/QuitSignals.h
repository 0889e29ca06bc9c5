#pragma once
#include <memory>

class QSocketNotifier;

namespace platform {

// While it lives, SIGTERM (the session ends, the system shuts down) and SIGINT (the terminal) ask
// the application to quit as its Quit menu item does: Application::terminate() runs on the main
// thread from Qt's event loop, so the delegate hears of it and the loop ends normally. The handler
// only writes to a pipe; a signal ignored from the start stays ignored, and the handlers found
// before come back when it goes.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform

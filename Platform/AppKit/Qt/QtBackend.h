#pragma once

namespace platform {

// Connects the view layer to Qt: text measurement and font lookup from Qt's font database, one
// host widget per shown window, the cursor, repaints and animation ticks, and the main queue
// drained from Qt's event loop. Needs a QApplication; ensureApplication() makes one when the
// process has none (offscreen when there is no display).
class QtBackend {
public:
    static void ensureApplication();
    static void install();
    static void uninstall();
    // Runs Qt's event loop until Application::terminate(), which SIGTERM and SIGINT also ask for
    // meanwhile; returns the loop's exit code.
    static int run();
    // Delivers pending Qt events (tests: paint and input without a loop).
    static void processEvents();
    // A repaint is queued or the frame ticker has a frame to paint (the probe of tests waits for the
    // window to settle).
    static bool hasPendingWork();
};

}  // namespace platform

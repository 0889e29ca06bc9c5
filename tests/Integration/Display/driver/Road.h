#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/Integration/Display/driver/AppProbe.h"
#include "tests/Integration/Display/driver/XSession.h"

namespace roadtest {

// The application started as `uid` on the session's display, with its probe on `probeSocket` and
// `arguments` on its command line; ended (SIGTERM, then SIGKILL) when this goes. The programs in
// `standInPrograms` (a folder), if given, are found first where it looks for outside programs, in
// its own mount namespace.
class LaunchedApp {
public:
    LaunchedApp(const std::string& program, uid_t uid, const std::vector<std::pair<std::string, std::string>>& environment,
                const std::string& outputFile, const std::vector<std::string>& arguments = {},
                const std::string& standInPrograms = "");
    ~LaunchedApp();
    LaunchedApp(const LaunchedApp&) = delete;
    LaunchedApp& operator=(const LaunchedApp&) = delete;
    bool isRunning();
    // Ends it as the session would and answers its wait status.
    int quit();

private:
    pid_t pid_ = -1;
};

// What a person does on the display, with a check after each step: finds controls through the
// probe, puts the pointer where they are on the screen, types, and saves a screenshot of the step
// together with the proof that the screen holds what a whole repaint would paint.
class Road {
public:
    using Matcher = std::function<bool(const Control&)>;
    Road(XSession& session, AppProbe probe, std::string shotFolder, std::string prefix);

    // The newest snapshot in which `ready` holds; fails the test (and answers the last one) once the
    // application showed the same for `timeout`, or kept changing for eight times that.
    Snapshot waitFor(const std::string& what, const std::function<bool(const Snapshot&)>& ready,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
    Control waitForControl(const std::string& what, const Matcher& matches,
                           std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Where the middle of `control` is on the screen: its place in the content, through the
    // content's place in its X window and that window's place on the screen.
    std::pair<int, int> screenCentre(const Control& control);
    void click(const Control& control);
    // What `control` shows on the screen now: its rectangle of a screen grab.
    QImage pixelsOf(const Control& control);
    void click(const std::string& what, const Matcher& matches) { click(waitForControl(what, matches)); }
    void hover(const Control& control);
    // Opens the menu bar's menu `path[0]`, goes through the submenus named next and chooses the last.
    void chooseFromMenu(const std::vector<std::string>& path);
    void type(const std::string& text) { session_.type(text); }
    void key(const std::string& keyName, bool control = false) { session_.key(keyName, control); }
    // Waits until the application is idle and the screen still, saves "<prefix>-NN-<name>.png",
    // and checks that a whole repaint of every window changes no pixel; the application's refreshes
    // are held meanwhile.
    void step(const std::string& name);
    // A step's screenshot alone, once the application is idle: for a screen where a window of the
    // toolkit's own (the preview panel) stands over ours, which no layer of ours draws.
    void shootScreen(const std::string& name);
    void settle();
    const AppProbe& probe() const { return probe_; }
    XSession& session() { return session_; }

    static Matcher text(const std::string& text);
    static Matcher kindAndText(const std::string& kind, const std::string& text);

private:
    // The next step's screenshot's path, without its ending.
    std::string shotBase(const std::string& name);
    // The screen with what Qt's own dialogs cover left out.
    QImage grabOurs();
    QImage stillScreen();
    // The key window's content on `screen` is what a whole paint of its views draws.
    // What differs between the key window on `screen` and its layer drawn offscreen, if anything.
    std::optional<std::string> differenceFromTheLayer(const QImage& screen, const std::string& base);
    // The screen once it agrees with the layer, given a while; a failure when it never does.
    QImage drawnWhereTheLayerSays(QImage screen, const std::string& base);
    XSession& session_;
    AppProbe probe_;
    std::string shotFolder_;
    std::string prefix_;
    int steps_ = 0;
};

}  // namespace roadtest

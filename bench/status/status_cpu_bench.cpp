// The application's own processor use while a status view is on screen, headless on the offscreen
// platform: the application starts as it does for a user (its delegate, main window and status
// item), then, after a settling time, the chosen view is left on screen for the measured time.
//   status_cpu_bench dashboard|popover|idle [seconds=60] [settle=5]
// Prints the processor seconds used and their share of one core over the measured time.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/MainMenu.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Popover.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "bench/status/StatusBenchSupport.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "dashboard";
    const double seconds = argc > 2 ? std::stod(argv[2]) : 60;
    const double settle = argc > 3 ? std::stod(argv[3]) : 5;
    if (mode != "dashboard" && mode != "popover" && mode != "idle") {
        std::fprintf(stderr, "usage: status_cpu_bench dashboard|popover|idle [seconds] [settle]\n");
        return 2;
    }
    bench::prepareHeadlessApplication();
    auto delegate = std::make_shared<sweepora::AppDelegate>();
    auto& application = platform::Application::shared();
    application.setDelegate(delegate);
    application.setMainMenu(sweepora::MainMenu::make(delegate));
    application.finishLaunching();

    using Clock = std::chrono::steady_clock;
    const auto main = platform::DispatchQueue::main();
    const auto after = [](double s) { return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(s)); };
    if (mode != "dashboard") {
        if (const auto controller = sweepora::RootMainWindowController::rootMainWindowController)
            controller->window()->orderOut();
        if (mode == "popover") delegate->showPopover();
    }
    struct Mark {
        double cpu = 0;
        Clock::time_point wall;
    };
    auto start = std::make_shared<Mark>();
    main.asyncAfter(after(settle), [start] { *start = {bench::processorSeconds(), Clock::now()}; });
    main.asyncAfter(after(settle + seconds), [start, mode, delegate] {
        const double cpu = bench::processorSeconds() - start->cpu;
        const double wall = std::chrono::duration<double>(Clock::now() - start->wall).count();
        std::printf("%s: %.3f s of processor time in %.1f s: %.3f %% of one core (popover shown: %s)\n", mode.c_str(),
                    cpu, wall, cpu / wall * 100, delegate->popover->isShown() ? "yes" : "no");
        std::fflush(stdout);
        platform::Application::shared().terminate();
    });
    return platform::QtBackend::run();
}

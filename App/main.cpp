#include <memory>
#include <string>
#include <vector>

#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/MainMenu.h"
#include "App/Shell/Start/ShellScenes.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Qt/QtBackend.h"

int main(int argc, char** argv) {
    platform::QtBackend::install();
    sweepora::ShellScenes::registerAll();
    auto delegate = std::make_shared<sweepora::AppDelegate>();
    auto& application = platform::Application::shared();
    application.setDelegate(delegate);
    application.setMainMenu(sweepora::MainMenu::make(delegate));
    // Files named on the command line arrive before launching finishes, as opened files do.
    const std::vector<std::string> files(argv + 1, argv + argc);
    if (!files.empty()) delegate->openFiles(files);
    application.finishLaunching();
    return platform::QtBackend::run();
}

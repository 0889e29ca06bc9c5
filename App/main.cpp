#include <memory>
#include <string>
#include <vector>

#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/InstanceForwarding.h"
#include "App/Shell/Start/MainMenu.h"
#include "App/Shell/Start/ShellScenes.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Qt/QtBackend.h"

int main(int argc, char** argv) {
    // Files named on the command line arrive as opened files do, before launching finishes.
    const std::vector<std::string> files(argv + 1, argv + argc);
    sweepora::InstanceForwarding instance(sweepora::InstanceForwarding::socketPath(),
                                          sweepora::InstanceForwarding::sameProgram());
    if (instance.forward(files)) return 0;

    platform::QtBackend::install();
    sweepora::ShellScenes::registerAll();
    auto delegate = std::make_shared<sweepora::AppDelegate>();
    auto& application = platform::Application::shared();
    application.setDelegate(delegate);
    application.setMainMenu(sweepora::MainMenu::make(delegate));
    instance.listen([weak = std::weak_ptr(delegate)](const std::vector<std::string>& later) {
        const auto self = weak.lock();
        if (!self) return;
        if (later.empty())
            platform::Application::shared().reopen();
        else
            self->openFiles(later);
    });
    if (!files.empty()) delegate->openFiles(files);
    application.finishLaunching();
    return platform::QtBackend::run();
}

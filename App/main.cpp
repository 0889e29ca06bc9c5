/*
 * Starts the application, or hands the command line's request to an instance that is already
 * running and quits. Otherwise it installs the Qt backend, registers the scenes, and connects
 * delegate, menu and the listener for later launches. The request then goes to the delegate on one
 * side or the other of finishLaunching, depending on whether it names a service. After that the
 * event loop runs until the program ends.
 */
#include <memory>
#include <string>
#include <vector>

#include "App/Alternate/Clean/AlternateCleanScenes.h"
#include "App/Alternate/FileTools/FileToolsScenes.h"
#include "App/Alternate/Hide/VelmoraHideScenes.h"
#include "App/Alternate/Maintenance/AlternateMaintenanceScenes.h"
#include "App/Alternate/Results/AlternateResultScenes.h"
#include "App/Alternate/Shell/VelmoraShellScenes.h"
#include "App/Alternate/Status/VelmoraStatusScenes.h"
#include "App/Alternate/Toolkit/VelmoraToolkitScenes.h"
#include "App/Alternate/Uninstaller/AlternateUninstallerScenes.h"
#include "App/Alternate/WiFi/VelmoraWiFiScenes.h"
#include "App/Screens/Archive/ArchiveScenes.h"
#include "App/Screens/Clean/Window/CleanScreens.h"
#include "App/Screens/FileManager/FileManagerScenes.h"
#include "App/Screens/Hide/HideScenes.h"
#include "App/Screens/Maintenance/MaintenanceScenes.h"
#include "App/Screens/Ntfs/NtfsScenes.h"
#include "App/Screens/Privacy/PrivacyScenes.h"
#include "App/Screens/Status/StatusScenes.h"
#include "App/Screens/Uninstaller/UninstallerScenes.h"
#include "App/Screens/WiFi/WiFiScenes.h"
#include "App/Shell/Start/AppDelegate.h"
#include "App/Shell/Start/InstanceForwarding.h"
#include "App/Shell/Start/LaunchRequest.h"
#include "App/Shell/Start/MainMenu.h"
#include "App/Shell/Start/ShellScenes.h"
#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Qt/QtBackend.h"

int main(int argc, char** argv) {
    // Files named on the command line arrive as opened files do, before launching finishes; a
    // service request once launching has registered its provider.
    const auto request = sweepora::LaunchRequest::fromArguments({argv + 1, argv + argc});
    sweepora::InstanceForwarding instance(sweepora::InstanceForwarding::socketPath(),
                                          sweepora::InstanceForwarding::sameProgram());
    // Decided before the backend and scenes are set up, so a launch that only passes on its files
    // ends without building any interface.
    if (instance.forward(request)) return 0;

    platform::QtBackend::install();
    // The scene sets are registered before the delegate exists, so nothing it opens can come ahead
    // of them.
    sweepora::ShellScenes::registerAll();
    sweepora::CleanScreens::registerAll();
    sweepora::StatusScenes::registerAll();
    sweepora::HideScenes::registerAll();
    sweepora::UninstallerScenes::registerAll();
    sweepora::PrivacyScenes::registerAll();
    sweepora::MaintenanceScenes::registerAll();
    sweepora::FileManagerScenes::registerAll();
    sweepora::ArchiveScenes::registerAll();
    sweepora::NtfsScenes::registerAll();
    sweepora::AlternateCleanScenes::registerAll();
    sweepora::AlternateResultScenes::registerAll();
    sweepora::AlternateMaintenanceScenes::registerAll();
    sweepora::VelmoraShellScenes::registerAll();
    sweepora::VelmoraToolkitScenes::registerAll();
    sweepora::AlternateUninstallerScenes::registerAll();
    sweepora::VelmoraStatusScenes::registerAll();
    sweepora::VelmoraWiFiScenes::registerAll();
    sweepora::VelmoraHideScenes::registerAll();
    sweepora::FileToolsScenes::registerAll();
    sweepora::WiFiScenes::registerAll();
    // This shared pointer lives in main's frame and so keeps the delegate alive while the event
    // loop runs.
    auto delegate = std::make_shared<sweepora::AppDelegate>();
    auto& application = platform::Application::shared();
    application.setDelegate(delegate);
    application.setMainMenu(sweepora::MainMenu::make(delegate));
    // The listener holds the delegate weakly and does not prolong its life; a request that comes
    // after the delegate is gone is dropped.
    instance.listen([weak = std::weak_ptr(delegate)](const sweepora::LaunchRequest& later) {
        const auto self = weak.lock();
        if (!self) return;
        // The service is checked first because it takes the files with it: a service with two
        // files is one performService call and opens nothing, two files alone are opened, and a
        // bare second launch reopens the application.
        if (!later.service.empty())
            self->performService(later.service, later.files);
        else if (later.files.empty())
            platform::Application::shared().reopen();
        else
            self->openFiles(later.files);
    });
    // Files that accompany a service are left out here, or they would be opened as well as handed
    // to the service below.
    if (request.service.empty() && !request.files.empty()) delegate->openFiles(request.files);
    application.finishLaunching();
    // Only after finishLaunching, since the service provider is registered during launching.
    if (!request.service.empty()) delegate->performService(request.service, request.files);
    // The event loop's result becomes the exit status of the process.
    return platform::QtBackend::run();
}

/*
 * Sets up the process-wide state that the hide tests share and takes it down after each test, on
 * top of the shell's fixture. The backend is installed and the scenes registered before a test can
 * build a window, and the key cost is lowered before it can make a key. The helpers show a page,
 * write a user file and read back the scripted alerts.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "App/Screens/Hide/HideScenes.h"
#include "App/Screens/Hide/HideWindows.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora::test {

// The shell's fixture with the hide scenes, the cheapest key cost and alerts answered by script.
class HideScreensFixture : public ShellFixture {
protected:
    HideScreensFixture() {
        platform::QtBackend::install();
        HideScenes::registerAll();
        HideService::setKeyCost({1, 8192});
        platform::ModalHost::shared().reset();
    }
    // The passcode and both window controllers are static and would leak into the next test. The
    // windows go before the backend is uninstalled, and the shell fixture's own teardown follows
    // this body.
    ~HideScreensFixture() override {
        HideService::clearPassword();
        HideSetPasscodeWindowController::windowController().reset();
        HideWindowController::windowController().reset();
        platform::ModalHost::shared().reset();
        platform::QtBackend::uninstall();
    }

    // Shows `page` alone in a window of its size.
    std::shared_ptr<platform::Window> windowFor(const std::shared_ptr<platform::ViewController>& page) {
        const auto size = page->view()->frame().size;
        auto window = platform::Window::make({{100, 100}, size});
        window->setContentViewController(page);
        window->orderFront();
        platform::QtBackend::processEvents();
        return window;
    }

    // The name may contain folders, which are created as needed, and an existing file is
    // overwritten. The stream is a temporary, so the file is flushed and closed before its path is
    // returned.
    std::string userFile(const std::string& name, const std::string& content) {
        const auto path = platform::Locations::home() + "/Documents/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The alerts asked so far.
    static const std::vector<std::string>& alerts() { return platform::ModalHost::shared().questions(); }
};

}  // namespace sweepora::test

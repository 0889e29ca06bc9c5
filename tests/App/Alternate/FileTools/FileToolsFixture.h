#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/URL.h"
#include "tests/App/Alternate/Support/AlternateFixture.h"

namespace platform {
class Window;
}

namespace sweepora {

class VelmoraMainTabViewController;
class VelmoraToolKitMainViewController;

namespace test {

// The container with the real toolkit page, the file tools' scenes registered, a folder for
// fixture items and no modal answer left over.
class FileToolsFixture : public AlternateFixture {
protected:
    FileToolsFixture();
    ~FileToolsFixture() override;

    // Clicks the toolkit button at `position` and returns the screen shown then.
    std::shared_ptr<platform::ViewController> openFeature(int position);
    std::shared_ptr<platform::ViewController> shown() const;
    std::string write(const std::string& name, const std::string& text) const;
    static std::vector<platform::URL> urls(const std::vector<std::string>& paths);
    static bool pumpUntil(const std::function<bool()>& done);
    static const std::vector<std::string>& alerts();
    // The window as "<name>-Light.png", "<name>-Dark.png" and "<name>-Japanese.png" under the build
    // folder, the shown screen drawn again in each look.
    void shoot(const std::string& name);
    // The same of another window `shot`, its `screen` drawn again in each look.
    void shoot(const std::string& name, platform::Window& shot, const std::shared_ptr<platform::ViewController>& screen);

    std::shared_ptr<VelmoraToolKitMainViewController> toolkit;
    std::shared_ptr<VelmoraMainTabViewController> tabs;
    std::filesystem::path dir;
};

}  // namespace test
}  // namespace sweepora

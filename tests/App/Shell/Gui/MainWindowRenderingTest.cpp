#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Shell/Support/ShellFixture.h"

namespace sweepora {
namespace {

class MainWindowRenderingTest : public test::ShellFixture {
protected:
    MainWindowRenderingTest() { platform::QtBackend::install(); }
    ~MainWindowRenderingTest() override { platform::QtBackend::uninstall(); }

    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

// Every module page in both looks, written under the build folder for a person to look at.
TEST_F(MainWindowRenderingTest, EveryModulePageInLightAndDark) {
    std::filesystem::create_directories(SHELL_SHOTS_DIR);
    const auto window = showMainWindow();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> modules{"Status", "Clean", "ToolKit"};
    for (int module = 0; module < 3; ++module) {
        selectModule(module);
        ASSERT_EQ(modulePages()->selectedTabViewItemIndex(), module);
        std::string previous;
        for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
                 {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
            window->setAppearance(appearance);
            platform::QtBackend::processEvents();
            const std::string path =
                std::string(SHELL_SHOTS_DIR) + "/MainWindow-" + modules[module] + "-" + look + ".png";
            ASSERT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
            const auto bytes = contents(path);
            EXPECT_GT(bytes.size(), 1000u) << path;
            EXPECT_NE(bytes, previous) << "the looks differ: " << path;
            previous = bytes;
        }
        window->setAppearance(platform::Appearance::aqua());
    }
}

}  // namespace
}  // namespace sweepora

// Fontconfig keeps a cache that it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

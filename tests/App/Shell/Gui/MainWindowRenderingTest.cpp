#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"
#include "App/Shell/MainWindow/BottomTabViewController.h"
#include "App/Shell/MainWindow/RootMainViewController.h"
#include "App/Shell/MainWindow/TopMainViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "tests/App/Shell/Support/ShellFixture.h"
#include "tests/App/UI/Support/ShownTexts.h"
#include "tests/Platform/AppKit/Qt/HostOf.h"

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

    // The pixels of `text` drawn alone as a label in the home page's title font.
    static QImage drawn(const std::string& text) {
        const auto window = platform::Window::make({0, 0, 48, 40});
        window->backgroundColor = platform::Color::white();
        const auto field = platform::TextField::label(text);
        field->setFrame({4, 4, 40, 32});
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("bottom_unselectbotton_font"));
        window->contentView()->addSubview(field);
        return platform::Renderer::renderWindow(*window);
    }

    // The characters of a UTF-8 text, each as its own UTF-8 text.
    static std::vector<std::string> characters(const std::string& text) {
        std::vector<std::string> result;
        for (std::size_t at = 0; at < text.size();) {
            const auto lead = static_cast<unsigned char>(text[at]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            result.push_back(text.substr(at, length));
            at += length;
        }
        return result;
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

// A live change of language leaves no text of a shown module page in English.
TEST_F(MainWindowRenderingTest, EveryShownModulePageFollowsALiveChangeOfLanguage) {
    const auto window = showMainWindow();
    ASSERT_NE(window, nullptr);
    for (int module = 0; module < 3; ++module) {
        selectModule(module);
        drainMain();
        for (const std::string language : {"ja", "de"}) {
            SwitchLanguageService::changeLanguage(language);
            drainMain();
            EXPECT_EQ(test::englishLeft(*window->contentView()), std::vector<std::string>{}) << module << " " << language;
        }
        SwitchLanguageService::changeLanguage("en");
        drainMain();
    }
}

// Japanese and Traditional Chinese pages draw their texts: every character of the home page's
// titles differs from the box drawn for a character that no installed font has.
TEST_F(MainWindowRenderingTest, JapaneseAndTraditionalChinesePagesDrawTheirGlyphs) {
    std::filesystem::create_directories(SHELL_SHOTS_DIR);
    const QImage missing = drawn("\u0378");  // unassigned: every font lacks it
    ASSERT_NE(drawn("A"), missing);
    for (const std::string language : {"ja", "zh-Hant"}) {
        SwitchLanguageService::changeLanguage(language);
        for (const std::string key : {"Clean", "ToolKit", "System Junk", "Trash Bins", "Duplicate Finder"}) {
            const auto text = SwitchLanguageService::getLocalString(key);
            ASSERT_NE(text, key) << language << " has a text for " << key;
            for (const auto& character : characters(text))
                EXPECT_NE(drawn(character), missing) << language << ": \"" << character << "\" of " << text;
        }
        const auto window = showMainWindow();
        ASSERT_NE(window, nullptr);
        for (const auto& [module, name] : std::vector<std::pair<int, std::string>>{{1, "Clean"}, {2, "ToolKit"}}) {
            selectModule(module);
            for (const auto& [look, appearance] : std::vector<std::pair<std::string, platform::Appearance>>{
                     {"Light", platform::Appearance::aqua()}, {"Dark", platform::Appearance::darkAqua()}}) {
                window->setAppearance(appearance);
                platform::QtBackend::processEvents();
                const auto path =
                    std::string(SHELL_SHOTS_DIR) + "/MainWindow-" + name + "-" + language + "-" + look + ".png";
                ASSERT_TRUE(platform::renderWindowToPNG(*window, path)) << path;
            }
            window->setAppearance(platform::Appearance::aqua());
        }
    }
}

// A sideways touchpad swipe on the main window moves to the next module once, at the gesture's start;
// the rest of the gesture, and an upright wheel, move nothing.
TEST_F(MainWindowRenderingTest, ATouchpadSwipeMovesToTheNextModule) {
    const auto window = showMainWindow();
    ASSERT_NE(window, nullptr);
    platform::QtBackend::processEvents();
    auto* host = platform::qttest::hostOf(*window);
    ASSERT_NE(host, nullptr);
    const auto top = std::dynamic_pointer_cast<TopMainViewController>(RootMainViewController::topMainViewController);
    ASSERT_NE(top, nullptr);
    const int before = top->currentBtnFinder;
    QWidget* content = host->content();
    const QPointF at(content->width() / 2.0, 20);
    const auto swipe = [&](Qt::ScrollPhase phase, QPoint delta = {-120, 0}) {
        QWheelEvent wheel(at, content->mapToGlobal(at), delta / 3, delta, Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(content, &wheel);
        drainMain();
    };
    swipe(Qt::NoScrollPhase, {0, -120});
    EXPECT_EQ(top->currentBtnFinder, before) << "an upright wheel is no swipe";
    swipe(Qt::ScrollBegin);
    swipe(Qt::ScrollUpdate);
    swipe(Qt::ScrollUpdate);
    swipe(Qt::ScrollEnd);
    EXPECT_EQ(top->currentBtnFinder, (before + 1) % static_cast<int>(top->modelInfo.size()));
}

}  // namespace
}  // namespace sweepora

// Fontconfig keeps a cache that it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

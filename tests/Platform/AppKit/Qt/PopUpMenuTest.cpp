/*
 * Opens a three-item pop-up once in a light and once in a dark window, then checks both the
 * appearance carried by the menu request and the pixels Qt paints. A modal handler stands in for
 * the user: the click hands it the request, it builds the QMenu and answers nothing, and the
 * checks run on what it stored.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <filesystem>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/QtDialogs.h"
#include "Platform/AppKit/Window.h"

using namespace platform;

namespace {

// Set during static initialization, ahead of install() in the test body, because Qt chooses its
// platform plugin when the application object is created.
const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

// The menu a pop-up opens is shown in the look of the window that holds the button, and Qt draws
// it so: dark behind light text in Dark, light behind dark text in Light.
TEST(PopUpMenu, OpensInTheLookOfItsWindow) {
    QtBackend::install();
    std::filesystem::create_directories(DIALOG_SHOTS_DIR);
    for (const auto& [look, dark] : {std::pair{Appearance::aqua(), false}, std::pair{Appearance::darkAqua(), true}}) {
        auto window = Window::make({{0, 0}, {300, 200}});
        window->setAppearance(look);
        auto button = std::make_shared<PopUpButton>(Rect{{20, 20}, {120, 24}});
        button->addItems({"Name", "Size", "Date"});
        window->contentView()->addSubview(button);
        std::optional<Appearance> asked;
        std::unique_ptr<QMenu> shown;
        std::vector<QAction*> actions;
        ModalHost::shared().setHandler([&](const ModalHost::Request& request) -> std::optional<ModalHost::Answer> {
            asked = request.menu->appearance;
            shown = popUpMenu(*request.menu, actions);
            return std::nullopt;
        });
        button->performClick();
        // The handler holds references to this pass's locals, so it must be gone before they are.
        ModalHost::shared().reset();
        ASSERT_TRUE(asked && shown) << dark;
        EXPECT_EQ(asked->isDark(), dark);
        ASSERT_EQ(actions.size(), 3u);
        shown->adjustSize();
        const QImage image = shown->grab().toImage();
        const std::string path = std::string(DIALOG_SHOTS_DIR) + "/popup-menu-" + (dark ? "Dark" : "Light") + ".png";
        ASSERT_TRUE(image.save(QString::fromStdString(path))) << path;
        const int background = image.pixelColor(image.width() - 4, image.height() / 2).lightness();
        // Lightness runs from 0 to 255: a background of 240 gives false, matching Light, and one
        // of 40 gives true, matching Dark.
        EXPECT_EQ(background < 100, dark) << path << ": " << background;
        window->orderOut();
    }
    Application::shared().reset();
}

}  // namespace

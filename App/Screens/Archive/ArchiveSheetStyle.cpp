#include "App/Screens/Archive/ArchiveSheetStyle.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"

namespace sweepora::archivestyle {

PasswordRow passwordRow(double y, std::function<void()> submit) {
    PasswordRow row{platform::TextField::make({30, y, 260, 28}), platform::Button::make({300, y, 90, 28})};
    row.field->isSecure = true;
    hidestyle::passcodeField(*row.field);
    row.button->setTitle("OK");
    const auto action = [submit = std::move(submit)](platform::Control&) { submit(); };
    row.button->action = action;
    row.field->action = action;
    return row;
}

void backdrop(platform::View& view) {
    view.setWantsLayer(true);
    view.setLayer(UIUtil::getLayer(view.bounds(), UIInfo::nsGradualColor("decompression_bg_gradual"), {0, 0.5, 1},
                                   {0, 0}, {1, 0}));
}

}  // namespace sweepora::archivestyle

#include "App/Shell/Base/PageStyling.h"

#include "App/Model/SettingInfo.h"
#include "App/Shell/Base/AppearanceRule.h"
#include "App/Shell/MainWindow/RootMainWindowController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/BezierPath.h"
#include "Platform/AppKit/Menu.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/SearchField.h"

namespace sweepora::PageStyling {

void setDrakTopShadowView(platform::View& page, std::shared_ptr<platform::View>& darkTopShadowView) {
    if (!AppearanceRule::isDark(RootMainWindowController::appearanceName())) {
        if (darkTopShadowView) darkTopShadowView->setHidden(true);
        return;
    }
    // Along the page's top as it is now, and as it is resized: a strip kept at its first frame hung
    // below the top of a page made taller and fell short of one made wider.
    const auto frame = page.frame();
    if (!darkTopShadowView) darkTopShadowView = platform::View::make();
    darkTopShadowView->setFrame({0, frame.height() - 8, frame.width(), 8});
    darkTopShadowView->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
    darkTopShadowView->setHidden(false);
    darkTopShadowView->setWantsLayer(true);
    if (const auto layer = darkTopShadowView->layer()) {
        // The strip's own bounds, moved up: the shadow keeps its length as the page is resized.
        layer->setShadowPath(std::nullopt);
        layer->setShadowOffset({0, 6});
        layer->setShadowOpacity(1.0f);
        layer->setShadowColor(UIInfo::nsColor("dark_status_shadow_top_color"));
    }
    // Added on every dark pass, which brings it to the front; it stays one subview.
    page.addSubview(darkTopShadowView);
}

void setPopup(platform::PopUpButton& popUpButton) {
    const auto entry = UIInfo::nsMyUI("sortby_button_font");
    const auto attributes = UIUtil::getAttribute(entry, platform::TextAlignment::left);
    for (const auto& item : popUpButton.menu()->items())
        item->attributedTitle = platform::AttributedString(item->title, attributes);
    popUpButton.setAttributedTitle(platform::AttributedString("", attributes));
    // The entry's text (white in the light look, dark in the dark one) reads only on the button
    // colour the theme gives the same entry: on the control's own bezel one look would hide it.
    if (entry.balpha > 0) {
        popUpButton.setBordered(false);
        popUpButton.setWantsLayer(true);
        popUpButton.layer()->setBackgroundColor(UIInfo::buttonColor(entry));
        popUpButton.layer()->setCornerRadius(4.0);
    }
}

void setSortTitle(platform::PopUpButton& sortPopBtn, std::map<std::string, std::string>& itemName) {
    const auto local = [](const std::string& title) { return SwitchLanguageService::getLocalString(title); };
    for (const auto& item : sortPopBtn.menu()->items()) {
        const std::string text = local(item->title);
        if (!itemName.contains(text)) {
            itemName[text] = item->title;
            itemName[item->title] = text;
        } else {
            item->title = itemName[text];
            const std::string again = local(item->title);
            itemName[again] = item->title;
            itemName[item->title] = again;
        }
        item->title = local(item->title);
    }
    // The button shows its chosen item's title in the new language too.
    if (const int chosen = sortPopBtn.indexOfSelectedItem(); chosen >= 0)
        sortPopBtn.selectItem(static_cast<std::size_t>(chosen));
}

void setSearchTitle(platform::SearchField& search) {
    search.placeholderString = SwitchLanguageService::getLocalString(SettingInfo::valueOf("Search"));
    search.setWantsLayer(true);
    if (const auto layer = search.layer()) {
        layer->setMasksToBounds(true);
        layer->setCornerRadius(11.0);
        layer->setBorderWidth(2.0);
        layer->setBorderColor(UIInfo::nsColor("clean_junkfile_seachfield_color"));
        layer->setBackgroundColor(platform::Color::clear());
    }
}

}  // namespace sweepora::PageStyling

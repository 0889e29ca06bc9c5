/*
 * Builds the labels and back button at the top of a file tool's page in one step and fills in
 * their texts and fonts in another. The split lets a screen call addHead once while loading its
 * view and styleHead again on each redraw, passing back the same Head.
 */
#include "App/Alternate/FileTools/FileToolsLayout.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora::FileToolsLayout {

using hidestyle::caption;

Head addHead(platform::View& page) {
    // Frames are measured from the page's bottom edge: the title spans height - 84 to height - 50,
    // and the description ends at height - 90, leaving 6 points between them.
    const auto size = page.bounds().size;
    const auto back = AlternateStyling::addBackButton(page);
    Head head{.backBtn = back.button,
              .backTitle = back.caption,
              .titleLabel = caption({90, size.height - 84, size.width - 180, 34}),
              .descLabel = caption({60, size.height - 112, size.width - 120, 22})};
    for (const auto& view : {head.titleLabel, head.descLabel}) {
        view->autoresizingMask = Resizing::acrossTop;
        page.addSubview(view);
    }
    return head;
}

void styleHead(platform::View& page, const Head& head, const std::optional<FeatureInfo>& feature) {
    page.setWantsLayer(true);
    page.layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    AlternateStyling::setBackButton(*head.backBtn, *head.backTitle, "Back to ToolKit");
    // A missing feature gives empty strings, so texts from an earlier call do not linger.
    head.titleLabel->setStringValue(feature ? SwitchLanguageService::getLocalString(feature->title) : "");
    head.descLabel->setStringValue(feature ? SwitchLanguageService::getLocalString(feature->description) : "");
    UIUtil::setTextAttribute(*head.titleLabel, UIInfo::nsMyUI("scan_view_title_font"), platform::TextAlignment::center);
    UIUtil::setTextAttribute(*head.descLabel, UIInfo::nsMyUI("scan_view_description_font"),
                             platform::TextAlignment::center);
}

}  // namespace sweepora::FileToolsLayout

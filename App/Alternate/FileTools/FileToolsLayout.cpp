#include "App/Alternate/FileTools/FileToolsLayout.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Hide/HideStyle.h"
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
    const auto size = page.bounds().size;
    Head head{.backBtn = std::make_shared<NewBackBtnView>(platform::Rect{20, size.height - 50, 32, 32}),
              .backTitle = caption({56, size.height - 46, 160, 24}),
              .titleLabel = caption({90, size.height - 84, size.width - 180, 34}),
              .descLabel = caption({60, size.height - 112, size.width - 120, 22})};
    // The way back keeps the top left corner; the title and description span the page's width at its top.
    head.backBtn->autoresizingMask = head.backTitle->autoresizingMask = platform::viewMinYMargin;
    head.titleLabel->autoresizingMask = head.descLabel->autoresizingMask =
        platform::viewWidthSizable | platform::viewMinYMargin;
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{head.backBtn, head.backTitle, head.titleLabel, head.descLabel})
        page.addSubview(view);
    return head;
}

void styleHead(platform::View& page, const Head& head, const std::optional<FeatureInfo>& feature) {
    page.setWantsLayer(true);
    page.layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    AlternateStyling::setBackButton(*head.backBtn, *head.backTitle, "Back to ToolKit");
    head.titleLabel->setStringValue(feature ? SwitchLanguageService::getLocalString(feature->title) : "");
    head.descLabel->setStringValue(feature ? SwitchLanguageService::getLocalString(feature->description) : "");
    UIUtil::setTextAttribute(*head.titleLabel, UIInfo::nsMyUI("scan_view_title_font"), platform::TextAlignment::center);
    UIUtil::setTextAttribute(*head.descLabel, UIInfo::nsMyUI("scan_view_description_font"),
                             platform::TextAlignment::center);
}

}  // namespace sweepora::FileToolsLayout

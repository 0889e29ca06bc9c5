/*
 * Supplies the frames, ready-wired controls and styling that the archive windows put together
 * themselves. The make functions run while a page loads, and the style functions change views that
 * already exist, so a page can repeat them when it is redrawn.
 */
#include "App/Alternate/FileTools/VelmoraArchiveWindowLayout.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Archive/ArchiveSheetStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora::VelmoraArchiveWindowLayout {

namespace {

constexpr double cardInset = 16;
constexpr double cardRadius = 14;

}  // namespace

// A page of 460 by 210 gives a card at (16, 16) measuring 428 by 178.
platform::Rect cardFrame(platform::Size page) {
    return {cardInset, cardInset, page.width - 2 * cardInset, page.height - 2 * cardInset};
}

std::shared_ptr<platform::TextField> passwordField(platform::Rect frame, const std::function<void()>& submit) {
    auto field = platform::TextField::make(frame);
    field->isSecure = true;
    // The field keeps a copy of `submit`. If that copy held a strong pointer to the field's owner,
    // the two would keep each other alive.
    field->action = [submit](platform::Control&) { submit(); };
    return field;
}

std::shared_ptr<platform::Button> doneButton(platform::Rect frame, const std::function<void()>& submit) {
    auto button = std::make_shared<WatchBtnView>(frame);
    button->action = [submit](platform::Control&) { submit(); };
    return button;
}

std::shared_ptr<platform::ProgressIndicator> fractionBar(platform::Rect frame) {
    auto bar = platform::ProgressIndicator::make(frame);
    bar->isIndeterminate = false;
    bar->minValue = 0;
    // With this range the bar's value is the finished fraction itself: 0.25 fills a quarter.
    bar->maxValue = 1;
    return bar;
}

void stylePage(platform::View& page) {
    page.setWantsLayer(true);
    page.layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
}

void styleCard(platform::View& card) {
    // The backdrop comes first because the next lines use the card's layer without asking for one.
    // Masking then clips the layer's contents to the rounded corners.
    archivestyle::backdrop(card);
    card.layer()->setMasksToBounds(true);
    card.layer()->setCornerRadius(cardRadius);
}

void styleCaption(platform::TextField& caption) {
    UIUtil::setTextAttribute(caption, UIInfo::nsMyUI("decompression_view_title_font"), platform::TextAlignment::left);
}

void styleDoneButton(platform::Button& button, const std::string& titleKey, const std::shared_ptr<void>& target) {
    AlternateStyling::roundedButton(button, target);
    // The title is set after roundedButton, so it applies to the button as that call leaves it.
    UIUtil::setBtnAttribute(button, AlternateStyling::displayText(titleKey),
                            UIInfo::nsMyUI("decompression_view_btn_font"), false);
}

}  // namespace sweepora::VelmoraArchiveWindowLayout

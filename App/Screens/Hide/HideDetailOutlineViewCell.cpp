#include "App/Screens/Hide/HideDetailOutlineViewCell.h"

#include "App/Screens/Hide/Flow/HideNotice.h"
#include "App/Screens/Hide/Flow/VaultQueue.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Service/Hide/HideService.h"
#include "App/UI/Widgets/Pointer.h"

namespace sweepora {

HideDetailTitleTextField::HideDetailTitleTextField() : TextField(platform::Rect{}) {
    isEditable = false;
    isSelectable = false;
    isBezeled = false;
    drawsBackground = false;
}

void HideDetailTitleTextField::show(const HideInfoRef& info) {
    if (entry != info) tempPath.reset();
    entry = info;
}

void HideDetailTitleTextField::mouseDown(const platform::Event& event) {
    TextField::mouseDown(event);
    if (tempPath || !entry) return showPreview();
    if (previewing_) return;
    previewing_ = true;
    const auto made = std::make_shared<std::optional<std::string>>();
    const auto why = std::make_shared<std::string>();
    const std::weak_ptr<HideDetailTitleTextField> weak = sharedAs<HideDetailTitleTextField>();
    vaultqueue::run([made, why, info = *entry] { *made = HideService::makePreview(info, why.get()); },
                    [weak, made, why, asked = entry] {
                        const auto self = weak.lock();
                        if (!self) return;
                        self->previewing_ = false;
                        // Refilled for another entry meanwhile: the copy goes with the others on close.
                        if (self->entry != asked) return;
                        if (!*made && !why->empty())
                            return HideNotice{hidetext::local("Fail"), hidetext::local(*why)}.show();
                        self->tempPath = *made;
                        self->showPreview();
                    });
}

void HideDetailTitleTextField::showPreview() {
    auto& panel = platform::PreviewPanel::shared();
    panel.setDataSource(sharedAs<HideDetailTitleTextField>());
    panel.makeKeyAndOrderFront();
}

void HideDetailTitleTextField::mouseEntered(const platform::Event& event) {
    TextField::mouseEntered(event);
    Pointer::showHand();
}

void HideDetailTitleTextField::mouseExited(const platform::Event& event) {
    TextField::mouseExited(event);
    Pointer::showArrow();
}

void HideDetailTitleTextField::viewDidMoveToWindow() {
    TextField::viewDidMoveToWindow();
    // Over its bounds as they change: its row lays it out only after it is placed in a window, so
    // a rectangle of the bounds at that moment would be empty and the name would never react.
    Pointer::trackBounds(*this);
}

platform::URL HideDetailTitleTextField::previewItem(long) {
    return platform::URL::fileURLWithPath(tempPath.value_or(""));
}

void HideDetailTitleTextField::windowWillClose() {
    HideService::removeTempPath();
    tempPath.reset();
}

HideDetailOutlineViewCell::HideDetailOutlineViewCell()
    : checkBtn(std::make_shared<CheckBtn>()), titleTextField(std::make_shared<HideDetailTitleTextField>()),
      backgroundView(platform::View::make()), watchPathBtn(std::make_shared<CheckBtn>()) {
    watchPathBtn->onStateImage = "HideSelect";
    watchPathBtn->offStateImage = "HideUnSelect";
    watchPathBtn->mixedStateImage = "HideUnSelect";
    for (const auto& button : {checkBtn, watchPathBtn}) {
        button->setBordered(false);
        button->setButtonType(platform::ButtonType::toggle);
    }
    watchPathBtn->action = [this](platform::Control& sender) { watchPathAction(sender); };
    checkBtn->action = [this](platform::Control& sender) {
        if (hideInfo && checkAction) checkAction(hideInfo, sender);
    };
}

void HideDetailOutlineViewCell::build() {
    addSubview(backgroundView);
    addSubview(checkBtn);
    addSubview(titleTextField);
    addSubview(watchPathBtn);
}

void HideDetailOutlineViewCell::watchPathAction(platform::Control& sender) {
    if (hideInfo && hideOrShowAction) hideOrShowAction(hideInfo, sender);
}

void HideDetailOutlineViewCell::layout() {
    const auto size = bounds().size;
    backgroundView->setFrame(bounds());
    checkBtn->setFrame({14, (size.height - 18) / 2, 18, 18});
    titleTextField->setFrame({44, (size.height - 20) / 2, size.width - 44 - 70, 20});
    watchPathBtn->setFrame({size.width - 56, (size.height - 22) / 2, 36, 22});
}

}  // namespace sweepora

/*
 * Carries out the click of a privacy row and builds the rows of the outline and the flat list.
 * Both kinds of row end in the same static act and differ only in the words of its alert. The
 * target is worked out beforehand by the list that fills the row; until then it is none, and act
 * returns at once.
 */
#include "App/Screens/Privacy/PrivacyCells.h"

#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Workspace.h"

namespace sweepora {

void PrivacyWatchPathBtn::performClick() {
    BtnView::performClick();
    act(target);
}

void PrivacyWatchPathBtn::act(const PrivacyOpening::Target& target) { act(target, Refusal{}); }

void PrivacyWatchPathBtn::act(const PrivacyOpening::Target& target, const Refusal& refusal) {
    using Kind = PrivacyOpening::Target::Kind;
    if (target.kind == Kind::none) return;
    if (target.kind != Kind::reveal) {
        if (!platform::Workspace::openURL(target.value)) UIUtil::dialogAlert(refusal.title, refusal.url);
        return;
    }
    // The result arrives through a callback, so the lambda keeps its own copy of the refusal: the
    // caller's may be a temporary that is gone by then.
    platform::Workspace::selectFile(target.value, [refusal](bool shown) {
        if (!shown) UIUtil::dialogAlert(refusal.title, refusal.file);
    });
}

std::shared_ptr<platform::TextField> PrivacyDetailCellView::makeTitle(platform::Rect frame) const {
    return std::make_shared<PrivacyDetailDetailTitleTextField>(frame);
}

// PrivacyDetailDetailDD casts this button back to PrivacyWatchPathBtn to give it a target; with
// another class here the row would keep the button as the base set it up.
std::shared_ptr<DetailOpenFileBtnView> PrivacyDetailCellView::makeRevealButton(platform::Rect frame) const {
    return std::make_shared<PrivacyWatchPathBtn>(frame);
}

void PrivacyDetailCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<PrivacyDetailCellView>(table, identifier);
}

void PrivacyCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    table.registerViewFactory(identifier, [identifier] {
        auto cell = std::make_shared<PrivacyCellView>(platform::Rect{0, 0, 550, 46});
        cell->identifier = identifier;
        cell->build();
        return cell;
    });
}

void PrivacyCellView::showFolder() {
    // The words fill Refusal in the order of its fields: title, file, url.
    if (show) PrivacyWatchPathBtn::act(target, {"ERROR", "This file can not be opened!", "This url can not be opened!"});
}

void PrivacyCellView::mouseEntered(const platform::Event& event) {
    DetailCellView::mouseEntered(event);
    // A row that cannot reveal anything never offers to.
    if (const auto reveal = showFileBTN.lock(); reveal && !show) reveal->setHidden(true);
}

}  // namespace sweepora

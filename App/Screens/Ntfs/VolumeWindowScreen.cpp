/*
 * Shows the alerts, the folder and the text cells that the volume window screens have in common.
 * The functions keep no state: the screen passes in the volume, the eject's result and whether its
 * texts are translated.
 */
#include "App/Screens/Ntfs/VolumeWindowScreen.h"

#include "App/Screens/Hide/HideText.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::VolumeWindow {

namespace {

void alert(const std::string& text, bool translated) {
    UIUtil::dialogAlert(translated ? hidetext::local(text) : text, "");
}

}  // namespace

void chooseFirst(bool translated) { alert("Please Choose Disk", translated); }

// Any result other than these two passes without an alert.
void tell(VolumeEject::Result result, bool translated) {
    if (result == VolumeEject::Result::gone) alert("The disk is no longer mounted.", translated);
    if (result == VolumeEject::Result::failed)
        alert("Eject failed: the disk is busy or you may not eject it.", translated);
}

void reveal(const platform::Volume& volume) {
    // A volume mounted at /media/user/STICK gives /media/user.
    platform::Workspace::selectFile(platform::path::deletingLastComponent(volume.mountPoint));
}

std::shared_ptr<platform::View> textCell(platform::TableView& table, const platform::TableColumn& column,
                                         const std::string& shown, const std::string& toolTip, const std::string& fontKey) {
    const auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table.makeView(column.identifier));
    const auto text = cell ? cell->textField() : nullptr;
    // Covers both a missing cell, returned as null, and a cell without a text field.
    if (!text) return cell;
    // Text, tip and font are all set at each call, because a table may hand back a cell used for
    // another row.
    text->setStringValue(shown);
    text->toolTip = toolTip;
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI(fontKey), platform::TextAlignment::left);
    return cell;
}

}  // namespace sweepora::VolumeWindow

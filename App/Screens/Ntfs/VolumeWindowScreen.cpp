#include "App/Screens/Ntfs/VolumeWindowScreen.h"

#include "App/Screens/Hide/HideText.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/EmptyListNotice.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Foundation/Path.h"

namespace sweepora::VolumeWindow {

using hidetext::local;

void chooseFirst() { UIUtil::dialogAlert(local("Please Choose Disk"), ""); }

void tell(VolumeEject::Result result) {
    if (result == VolumeEject::Result::gone) UIUtil::dialogAlert(local("The disk is no longer mounted."), "");
    if (result == VolumeEject::Result::failed)
        UIUtil::dialogAlert(local("Eject failed: the disk is busy or you may not eject it."), "");
}

void reveal(const platform::Volume& volume) {
    platform::Workspace::selectFile(platform::path::deletingLastComponent(volume.mountPoint));
}

std::shared_ptr<platform::View> textCell(platform::TableView& table, const platform::TableColumn& column,
                                         const std::string& shown, const std::string& toolTip, const std::string& fontKey) {
    const auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table.makeView(column.identifier));
    const auto text = cell ? cell->textField() : nullptr;
    if (!text) return cell;
    text->setStringValue(shown);
    text->toolTip = toolTip;
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI(fontKey), platform::TextAlignment::left);
    return cell;
}

void sayWhenEmpty(platform::TableView& table, bool empty) {
    if (const auto list = table.enclosingScrollView())
        EmptyListNotice::show(
            *list, empty ? SwitchLanguageService::getLocalString("No NTFS volume is mounted.") : std::string());
}

}  // namespace sweepora::VolumeWindow

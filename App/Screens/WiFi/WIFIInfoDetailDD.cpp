#include "App/Screens/WiFi/WIFIInfoDetailDD.h"

#include "App/Screens/WiFi/WIFISweepTableCellView.h"
#include "App/Service/WiFi/WIFIService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"

namespace sweepora {

std::shared_ptr<platform::View> WIFIInfoDetailDD::viewFor(platform::TableView& tableView, const platform::TableColumn*,
                                                          int row) {
    if (row < 0 || static_cast<std::size_t>(row) > nCategories.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<WIFISweepTableCellView>(tableView.makeView(cellName));
    if (!cell) return nullptr;
    cell->row = row - 1;
    cell->updatePassworkAction = updatePassworkAction;
    cell->showPasswordAction = showPasswordAction;
    cell->connectToWiFiAction = connectToWiFiAction;
    const auto style = [](platform::TextField& field, const std::string& text, const char* font) {
        field.setStringValue(text);
        UIUtil::setTextAttribute(field, UIInfo::nsMyUI(font), platform::TextAlignment::left);
    };
    if (row == 0) {
        cell->setHeader(true);
        for (const auto& [field, title] :
             {std::pair{cell->titleTextField, "WiFi Name"}, std::pair{cell->passwordTextField, "WiFi Password"},
              std::pair{cell->showPasswordTextField, "Show Password"},
              std::pair{cell->connectWifiTextField, "Connect WiFi"}})
            style(*field, SwitchLanguageService::getLocalString(title), "wifi_sweepview_subwindow_top_header_font");
        return cell;
    }
    const auto& entry = *nCategories[static_cast<std::size_t>(row - 1)];
    cell->setHeader(false);
    cell->connectToWIFIBtn->setState(joinedNetwork && *joinedNetwork == entry.ssid ? 1 : 0);
    style(*cell->titleTextField, entry.ssid, "wifi_sweepview_tableview_title_font");
    const bool clear = !entry.password.empty() && entry.isShowPassword;
    cell->isShowPasswordBtn->setState(clear ? 1 : 0);
    style(*cell->passwordTextField, clear ? entry.password : WIFIService::defaultAsteriskPasword,
          "wifi_sweepview_tableview_title_font");
    return cell;
}

}  // namespace sweepora

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// A row of the WiFi network table: the network's name and password with its switches and the
// update-password button, or, in the header row (`row` -1), the column titles.
class WIFISweepTableCellView : public platform::TableCellView {
public:
    static constexpr double width = 600, height = 48;

    std::shared_ptr<platform::TextField> titleTextField, passwordTextField, showPasswordTextField, connectWifiTextField;
    std::shared_ptr<platform::Button> updatePasswordBtn;
    std::shared_ptr<CheckBtn> isShowPasswordBtn, connectToWIFIBtn;

    // The row's entry in the table's list; -1 for the header.
    int row = 0;
    std::function<void(int row, const std::string& password)> updatePassworkAction;
    std::function<void(int row, int state)> showPasswordAction;
    std::function<void(int row, int state)> connectToWiFiAction;

    WIFISweepTableCellView();
    // Lets `table` make these cells under `identifier`.
    static void registerIn(platform::TableView& table, const std::string& identifier);
    // Shows the header's titles (true) or the row's controls (false).
    void setHeader(bool isHeader);

private:
    // Puts the parts in the cell, once it is shared.
    void build();
};

}  // namespace sweepora

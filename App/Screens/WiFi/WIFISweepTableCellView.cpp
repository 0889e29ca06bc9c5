#include "App/Screens/WiFi/WIFISweepTableCellView.h"

#include "App/Screens/Hide/HideStyle.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

WIFISweepTableCellView::WIFISweepTableCellView() : TableCellView(platform::Rect{0, 0, width, height}) {
    titleTextField = hidestyle::caption({16, 13, 130, 22});
    passwordTextField = hidestyle::caption({150, 13, 140, 22});
    showPasswordTextField = hidestyle::caption({294, 13, 150, 22});
    connectWifiTextField = hidestyle::caption({446, 13, 126, 22});
    isShowPasswordBtn = std::make_shared<CheckBtn>(platform::Rect{350, 13, 36, 22});
    connectToWIFIBtn = std::make_shared<CheckBtn>(platform::Rect{490, 13, 36, 22});
    updatePasswordBtn = platform::Button::make({574, 12, 24, 24});
    for (const auto& box : {isShowPasswordBtn, connectToWIFIBtn}) {
        box->onStateImage = box->mixedStateImage = "MaintanenceOn";
        box->offStateImage = "MaintanenceOff";
        box->setBordered(false);
        box->setButtonType(platform::ButtonType::toggle);
        box->updateStatePicture();
    }
    updatePasswordBtn->setBordered(false);
    updatePasswordBtn->setImage(platform::Image::named("UpdatePassword"));
}

void WIFISweepTableCellView::build() {
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             titleTextField, passwordTextField, showPasswordTextField, connectWifiTextField, isShowPasswordBtn,
             connectToWIFIBtn, updatePasswordBtn})
        addSubview(view);
    updatePasswordBtn->action = [this](platform::Control&) {
        if (updatePassworkAction) updatePassworkAction(row, "");
    };
    isShowPasswordBtn->action = [this](platform::Control& sender) {
        if (showPasswordAction) showPasswordAction(row, static_cast<platform::Button&>(sender).state());
    };
    connectToWIFIBtn->action = [this](platform::Control& sender) {
        if (connectToWiFiAction) connectToWiFiAction(row, static_cast<platform::Button&>(sender).state());
    };
}

void WIFISweepTableCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    table.registerViewFactory(identifier, [identifier] {
        auto cell = std::make_shared<WIFISweepTableCellView>();
        cell->identifier = identifier;
        cell->build();
        return cell;
    });
}

void WIFISweepTableCellView::setHeader(bool isHeader) {
    for (const auto& control :
         std::vector<std::shared_ptr<platform::View>>{connectToWIFIBtn, isShowPasswordBtn, updatePasswordBtn})
        control->setHidden(isHeader);
    showPasswordTextField->setHidden(!isHeader);
    connectWifiTextField->setHidden(!isHeader);
}

}  // namespace sweepora

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Menu.h"

namespace platform {

// A button showing its selected menu item; a click lets the user choose another (through
// ModalHost), which selects it, sends the item's action and then the button's.
class PopUpButton : public Button {
public:
    explicit PopUpButton(Rect frame = {}, bool pullsDown = false);
    static std::shared_ptr<PopUpButton> make(Rect frame = {}, bool pullsDown = false) {
        return std::make_shared<PopUpButton>(frame, pullsDown);
    }

    bool pullsDown;
    std::shared_ptr<Menu> menu() const { return menu_; }
    void setMenu(std::shared_ptr<Menu> menu);

    void addItem(const std::string& title);
    void addItems(const std::vector<std::string>& titles);
    void removeAllItems();
    std::size_t numberOfItems() const { return menu_->numberOfItems(); }
    std::vector<std::string> itemTitles() const;
    std::shared_ptr<MenuItem> item(std::size_t index) const { return menu_->item(index); }

    // -1 when nothing is selected.
    int indexOfSelectedItem() const;
    std::shared_ptr<MenuItem> selectedItem() const;
    std::string titleOfSelectedItem() const;
    void selectItem(std::size_t index);
    void selectItem(const std::string& title);
    bool selectItemWithTag(int tag);
    // What the user's choice does: select, then the item's action, then the button's.
    void chooseItem(std::size_t index);

    // The face shows the selected item again (a pull-down its first), as that item is titled and
    // styled now: after its items were restyled, or a title was set on the button itself.
    void showSelection();

    void performClick() override;
    void draw(const Rect& dirtyRect) override;

private:
    std::shared_ptr<Menu> menu_;
    std::weak_ptr<MenuItem> selected_;
};

}  // namespace platform

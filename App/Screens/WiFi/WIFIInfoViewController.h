#pragma once
#include <memory>

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/WiFi/Flow/KnownNetworkList.h"
#include "App/Screens/WiFi/NetworkJoinObserver.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

class WIFIInfoDetailDD;

// The known-networks window: made once per process and shown again through `windowController`.
class WIFIInfoWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    static std::shared_ptr<WIFIInfoWindowController>& windowController();
    void windowDidLoad() override;
    // A WiFi window: nearly opaque, its page drawn again in the theme of each new appearance.
    static void followAppearance(platform::WindowController& controller);
};

// The known-networks window's content: the known networks (kind 1) or the nearby ones (kind 0)
// with their passwords, masked until asked for, and the switches that show a password and join a
// network. Every showing loads the list again; the spinner turns until it is in.
class WIFIInfoViewController : public ToolKitSuperViewController,
                               public DetailCategoryDDProtocol,
                               public NetworkJoinObserver,
                               public SwitchLanguageProtocol,
                               public DarkBottomProtocol {
public:
    std::shared_ptr<platform::View> topCustomView, bottomView;
    std::shared_ptr<platform::ScrollView> detailScrollView;
    std::shared_ptr<platform::TableView> detailTableView;
    std::shared_ptr<platform::TextField> featureTextField;
    // What went wrong with the last load (why the helper could not be installed or reached); hidden
    // otherwise.
    std::shared_ptr<platform::TextField> noticeTextField;
    std::shared_ptr<platform::ProgressIndicator> reloadIndicator;
    std::shared_ptr<WIFIInfoDetailDD> detailDD;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;

    int kind() const { return kind_; }
    // 0 the nearby networks, any other value the known ones; a shown window loads the new list.
    void setKind(int kind);
    const KnownNetworkList& list() const { return *list_; }
    // Where the known networks are asked for; tests put a stand-in there before the first load.
    void setRequest(KnownNetworkList::Request request) { list_ = KnownNetworkList::make(std::move(request)); }

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }
    void SwitchLanguage() override;
    void setDrakTopShadowView() override;

    void setView();
    void initData();
    void reloadTableView();
    void updatePasswordAction(int row);
    void showPasswordAction(int row, int state);
    void connectToWiFiAction(int row, int state);
    void joined() override;

private:
    KnownNetworkList::Mode mode() const {
        return kind_ == 0 ? KnownNetworkList::Mode::nearby : KnownNetworkList::Mode::known;
    }
    void loaded(const std::string& failure);

    int kind_ = 0;
    int currentCategoryIndex_ = 0;
    std::shared_ptr<KnownNetworkList> list_ = KnownNetworkList::make();
    std::optional<std::string> joinedNetwork_;
};

}  // namespace sweepora

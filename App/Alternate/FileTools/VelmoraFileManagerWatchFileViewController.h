#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "App/Alternate/FileTools/VelmoraFileManagerInfoTables.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Service/FileManager/ItemDetailsFill.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/DestinationView.h"

namespace platform {
class Button;
class ScrollView;
class TextField;
}  // namespace platform

namespace sweepora {

class MyQLPreviewView;

// The file manager's viewer tab: a preview of one item on the left, its base and additional
// information and the history of viewed items on the right. Another item can be dropped on it; a
// history row shows its item again. The information is read off the main thread; a fill that ends
// after another item was chosen is dropped.
class VelmoraFileManagerWatchFileViewController : public VelmoraToolkitSuperViewController,
                                                  public WatchFileReceiver,
                                                  public DestinationViewDelegate,
                                                  public SwitchLanguageProtocol {
public:
    // The items viewed in this run, each once, in the order first viewed.
    static std::vector<platform::URL>& historyURL();
    static void addToHistory(const platform::URL& url);

    // Back, on its rounded gradient plate.
    std::shared_ptr<platform::Button> backBtn;
    std::shared_ptr<platform::View> backBtnBg;
    std::shared_ptr<platform::TextField> nameLabel;
    std::shared_ptr<platform::View> leftCustomContentView;
    std::shared_ptr<DestinationView> dropView;
    std::shared_ptr<platform::TableView> baseTableView, additionalTableView, historyTableView;
    std::shared_ptr<MyQLPreviewView> pView;
    std::shared_ptr<VelmoraFileManagerBaseInfoTableViewDD> baseDD;
    std::shared_ptr<VelmoraFileManagerAdditionalInfoTableViewDD> additionalDD;
    std::shared_ptr<VelmoraFileManagerHistoryTableViewDD> historyDD;

    void loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    // The screen is styled and its item named again; the rows keep their words until the tables are
    // next filled (a drop, a history choice, the next showing).
    void SwitchLanguage() override { setView(); }
    // A drop: the first item is shown and joins the history. Neither this nor a history choice names
    // it in the heading, which the next showing or language change does.
    void processURL(const std::vector<platform::URL>& urls) override;
    // The preview of `path`, in place of the one shown.
    void setConectView(const platform::URL& path) override;
    // A history row: its item is shown again; the history keeps its order.
    void historyChoice(int row);
    // Back to the landing screen, sliding right.
    void backAction();

private:
    void setView();
    // The shown item's information and the history, refilled.
    void showCurrent();
    void reloadBaseTableView();
    void reloadAdditionalTableView();
    void reloadHistoryTableView();
    // Reads the shown item's information off the main thread into both tables.
    void fill();

    ItemDetailsFill fill_;  // the fill of an item no longer shown is dropped
};

}  // namespace sweepora

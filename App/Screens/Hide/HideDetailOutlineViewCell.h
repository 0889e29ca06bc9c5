#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Service/Hide/HideInfos.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/PreviewPanel.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The title of an entry's row. A click decrypts the entry into a private preview copy, on the vault
// queue after the steps asked before it (a large file would hold the screen while it is decrypted),
// and shows it in the preview panel once made; closing the panel removes the copies. The copy
// belongs to the entry the row shows: a row refilled for another entry forgets it, or a click there
// would preview the file of the row shown before.
class HideDetailTitleTextField : public platform::TextField, public platform::PreviewPanelDataSource {
public:
    HideDetailTitleTextField();

    HideInfoRef entry;                    // the entry shown (its stored file and original name)
    std::optional<std::string> tempPath;  // the preview copy, once made

    // Points the field at `info`, dropping the preview of an earlier entry: a cell reused for
    // another row would otherwise show the earlier entry's decrypted copy under this entry's name.
    void show(const HideInfoRef& info);

    void mouseDown(const platform::Event& event) override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void viewDidMoveToWindow() override;

    long numberOfPreviewItems() override { return 1; }
    platform::URL previewItem(long index) override;
    void previewPanelWillClose() override { windowWillClose(); }
    void windowWillClose();

private:
    void showPreview();
    bool previewing_ = false;  // a copy is being made
};

// One row of the hidden items outline: check box, title, show/hide switch.
class HideDetailOutlineViewCell : public platform::TableCellView {
public:
    HideDetailOutlineViewCell();
    void build();

    std::shared_ptr<CheckBtn> checkBtn;
    std::shared_ptr<HideDetailTitleTextField> titleTextField;
    std::shared_ptr<platform::View> backgroundView;
    std::shared_ptr<CheckBtn> watchPathBtn;
    std::shared_ptr<OutlineBgView> bgView;
    HideInfoRef hideInfo;
    std::function<void(const HideInfoRef&, platform::Control& sender)> hideOrShowAction;
    std::function<void(const HideInfoRef&, platform::Control& sender)> checkAction;

    // The switch's action: hands the entry to the screen when there is an entry and a handler.
    void watchPathAction(platform::Control& sender);
    void layout() override;
};

}  // namespace sweepora

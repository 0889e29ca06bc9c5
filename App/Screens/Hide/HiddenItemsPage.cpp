#include "App/Screens/Hide/HiddenItemsPage.h"

#include <set>

#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Image.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

std::optional<std::int64_t> HiddenItemsPage::sizeOf(const HideInfo& info) {
    const auto& path = info.kind == HideKind::Hide && info.showOrHide ? info.encryptPath : info.originalPath;
    const auto values = platform::FileManager::resourceValues(path);
    return values ? values->fileSize : std::nullopt;
}

void HiddenItemsPage::wirePage(const std::weak_ptr<HiddenItemsPage>& page) {
    const auto self = page.lock();
    self->self_ = page;
    const auto on = [page](auto method) {
        return [page, method](platform::Control&) {
            if (const auto locked = page.lock()) ((*locked).*method)();
        };
    };
    self->backBtn->action = on(&HiddenItemsPage::backAction);
    self->homeBtn->action = on(&HiddenItemsPage::backHomeAction);
    self->hideBtn->action = on(&HiddenItemsPage::hideAction);
    self->cleanBtn->action = on(&HiddenItemsPage::cleanAction);
    self->searchField->action = on(&HiddenItemsPage::searchAction);
    self->rightDetailBtn->action = on(&HiddenItemsPage::rightDetailAllClickAction);
    self->sortBtn->action = on(&HiddenItemsPage::sortAction);
    self->addFileDestinationView->delegate = std::make_shared<WeakDestinationDelegate<HiddenItemsPage>>(page);
    // Turns beside the hide button while a step of the vault runs.
    const auto button = self->hideBtnBg->frame();
    self->busyIndicator = platform::ProgressIndicator::make({button.minX() - 28, button.midY() - 10, 20, 20});
    self->busyIndicator->style = platform::ProgressIndicator::Style::spinning;
    self->busyIndicator->isDisplayedWhenStopped = false;
    self->busyIndicator->setHidden(true);
    self->busyIndicator->autoresizingMask = self->hideBtnBg->autoresizingMask;
    if (const auto parent = self->hideBtnBg->superview()) parent->addSubview(self->busyIndicator);
}

void HiddenItemsPage::showBusy() {
    const bool busy = items.busy();
    busyIndicator->setHidden(!busy);
    if (busy)
        busyIndicator->startAnimation();
    else
        busyIndicator->stopAnimation();
}

// Runs `then` on the page when an answer comes, unless the page is gone.
template <typename Then>
static auto onPage(const std::weak_ptr<HiddenItemsPage>& page, Then then) {
    return [page, then = std::move(then)](auto... args) {
        if (const auto self = page.lock()) then(*self, std::move(args)...);
    };
}

void HiddenItemsPage::setUpDropArea() {
    addFileDestinationView->canChooseFile = true;
    addFileDestinationView->canCHooseFolder = false;
    addFileDestinationView->setup();
}

void HiddenItemsPage::setHideService() {
    const auto opened = [](HiddenItemsPage& self, std::vector<HideNotice> notices) {
        for (const auto& notice : notices) notice.show();
        self.reload();
    };
    items.open(currentKind, onPage(self_, [opened](HiddenItemsPage& self, std::vector<HideNotice> notices) {
                   opened(self, std::move(notices));
                   const auto question = self.items.question();
                   if (question && UIUtil::dialogOKCancel(question->title, question->text)) {
                       self.items.accept(onPage(self.self_, opened));
                       self.showBusy();
                   }
               }));
    hiddenService = items.model();
    showBusy();
}

void HiddenItemsPage::reload() {
    hiddenService = items.model();
    initData();
    checkSize();
    updateStatus();
    showBusy();
}

void HiddenItemsPage::initData() {
    reloadType();
    reloadDetail();
}

void HiddenItemsPage::reloadType() {
    if (!typeDD) {
        const auto weak = self_;
        typeDD = std::make_shared<HideTypeCategoryDD>(std::vector<HideTypeInfoRef>{}, "DetailCategoryCellView",
                                                      std::weak_ptr<DetailCategoryDDProtocol>(weak.lock()));
        typeDD->categoryClickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->changeType(row);
        };
        typeDD->checkClickEvent = [weak](CheckBtn& box, int row) {
            if (const auto self = weak.lock()) self->leftCategoryClickAction(box, row);
        };
        categoryTableView->setDelegate(typeDD);
        categoryTableView->setDataSource(typeDD);
    }
    const int kept = currentCategoryIndex_;
    typeDD->reloadCategory(hiddenService ? hiddenService->typeInfos : std::vector<HideTypeInfoRef>{});
    categoryTableView->reloadData();
    // Before the list is read there are no type rows: choosing row 0 then would reach past the list.
    if (kept >= 0 && kept < static_cast<int>(typeDD->nFilterCategories.size())) {
        currentCategoryIndex_ = kept;
        typeDD->shouldSelectRow(*categoryTableView, kept);
        categoryTableView->selectRowIndexes({kept}, false);
    }
}

void HiddenItemsPage::changeType(int row) {
    currentCategoryIndex_ = row;
    reloadDetail();
}

HiddenItemsPage::Tally HiddenItemsPage::tallyTypes() const {
    Tally tally;
    for (const auto& group : typeDD ? typeDD->nFilterCategories : std::vector<HideTypeInfoRef>{}) {
        std::size_t on = 0, off = 0;
        for (const auto& entry : group->hideInfo) {
            const auto size = sizeOf(*entry);
            if (!size) continue;
            if (entry->state == 1) {
                ++on;
                tally.size += *size;
            } else if (entry->state == 0) {
                ++off;
            }
        }
        const auto count = group->hideInfo.size();
        group->status = count == 0 ? 0 : count == on ? 1 : count == off ? 0 : -1;
        if (count > 0) tally.last = group->status;
    }
    return tally;
}

std::vector<HideInfoRef> HiddenItemsPage::currentEntries() const {
    if (!typeDD || currentCategoryIndex_ < 0 || currentCategoryIndex_ >= static_cast<int>(typeDD->nFilterCategories.size()))
        return {};
    return typeDD->nFilterCategories[static_cast<std::size_t>(currentCategoryIndex_)]->hideInfo;
}

void HiddenItemsPage::reloadDetail() {
    if (!detailDD) {
        detailDD = std::make_shared<HideDetailDetailDD>(std::vector<HideInfoRef>{});
        const auto weak = self_;
        detailDD->updateHideInfoStatus = [weak](const HideInfoRef& info, platform::Control& sender) {
            if (const auto self = weak.lock()) self->updateHideShowStatus(info, sender);
        };
        detailDD->updateCheckStatus = [weak](const HideInfoRef& info, platform::Control& sender) {
            if (const auto self = weak.lock()) self->updateCheckStatus(info, sender);
        };
        detailOutlineView->setDelegate(detailDD);
        detailOutlineView->setDataSource(detailDD);
    }
    detailDD->reloadData(currentEntries());
    applySort();
    detailOutlineView->reloadData();
}

void HiddenItemsPage::recoveryDropView() {
    destinationImageView->setImage(platform::Image::named("DropFile"));
    addFileTitleTextField->setStringValue(hidetext::local("File Name"));
    UIUtil::setTextAttribute(*addFileTitleTextField, UIInfo::nsMyUI("hide_topdropview_filename_font"));
    addFileDescTextField->setStringValue(hidetext::local("Drag and add file to here."));
    UIUtil::setTextAttribute(*addFileDescTextField, UIInfo::nsMyUI("hide_topdropview_filepath_font"));
}

void HiddenItemsPage::processURL(const std::vector<platform::URL>& urls) {
    for (const auto& url : urls) {
        const auto path = url.path();
        // A folder ends the batch: what follows it is not looked at.
        if (const auto refusal = HiddenItemsFlow::pick(path)) {
            refusal->show();
            currentSelectURL.reset();
            return;
        }
        currentSelectURL = path;
        FileIcons::showIconOf(destinationImageView, path);
        addFileTitleTextField->setStringValue(platform::path::lastComponent(path));
        UIUtil::setTextAttribute(*addFileTitleTextField, UIInfo::nsMyUI("hide_topdropview_filename_font"));
        addFileDescTextField->setStringValue(path);
        UIUtil::setTextAttribute(*addFileDescTextField, UIInfo::nsMyUI("hide_topdropview_filepath_font"));
    }
}

void HiddenItemsPage::hideAction() {
    if (!currentSelectURL) {
        UIUtil::dialogAlert(hidetext::local("Fail"), hidetext::local("Please add or choose file."));
        return;
    }
    items.add(*currentSelectURL, onPage(self_, [](HiddenItemsPage& self, std::optional<HideNotice> notice) {
                  if (notice) notice->show();
                  self.recoveryDropView();
                  self.reload();
              }));
    showBusy();
}

void HiddenItemsPage::updateHideShowStatus(const HideInfoRef& hideInfo, platform::Control& sender) {
    auto* button = dynamic_cast<platform::Button*>(&sender);
    const bool on = button ? button->state() == platform::stateOn : !hideInfo->showOrHide;
    // The rows are shown again from the list read back, which keeps a failed entry as it was.
    items.setShown(hideInfo, on, onPage(self_, [](HiddenItemsPage& self, std::optional<HideNotice> notice) {
                       self.reload();
                       if (notice) notice->show();
                   }));
    showBusy();
}

void HiddenItemsPage::updateCheckStatus(const HideInfoRef& hideInfo, platform::Control& sender) {
    if (auto* button = dynamic_cast<platform::Button*>(&sender))
        hideInfo->state = button->state() == platform::stateOn ? 1 : 0;
    detailOutlineView->reloadData();
    checkSize();
    updateStatus();
}

void HiddenItemsPage::rightDetailAllClickAction() {
    // A click never leaves the box half ticked.
    if (rightDetailBtn->state() == platform::stateMixed) rightDetailBtn->setState(platform::stateOn);
    const int state = rightDetailBtn->state() == platform::stateOn ? 1 : 0;
    for (const auto& info : currentEntries()) info->state = state;
    detailOutlineView->reloadData();
    checkSize();
    // The box then follows the rows: over a type with no entries, a box left on would say that
    // everything is ticked where nothing is.
    updateStatus();
}

void HiddenItemsPage::leftCategoryClickAction(CheckBtn& box, int row) {
    if (!typeDD || row < 0 || row >= static_cast<int>(typeDD->nFilterCategories.size())) return;
    if (box.state() == platform::stateMixed) box.setState(platform::stateOn);
    currentCategoryIndex_ = row;
    const int state = box.state() == platform::stateOn ? 1 : 0;
    for (const auto& info : typeDD->nFilterCategories[static_cast<std::size_t>(row)]->hideInfo) info->state = state;
    checkSize();
    initData();
    updateStatus();
}

void HiddenItemsPage::updateStatus() {
    const auto entries = currentEntries();
    std::size_t on = 0;
    for (const auto& info : entries) on += info->state == 1 ? 1 : 0;
    const int status = entries.empty() || on == 0 ? 0 : on == entries.size() ? 1 : -1;
    rightDetailBtn->setState(status == 1 ? platform::stateOn : status == 0 ? platform::stateOff : platform::stateMixed);
    if (typeDD && currentCategoryIndex_ >= 0 && currentCategoryIndex_ < static_cast<int>(typeDD->nFilterCategories.size())) {
        typeDD->nFilterCategories[static_cast<std::size_t>(currentCategoryIndex_)]->status = status;
        categoryTableView->reloadData(std::set<int>{currentCategoryIndex_});
    }
}

void HiddenItemsPage::cleanAction() {
    items.reset(onPage(self_, [](HiddenItemsPage& self, std::optional<HideNotice> notice) {
        self.reload();
        if (notice) notice->show();
    }));
    showBusy();
}

void HiddenItemsPage::searchAction() {
    const auto keyword = searchField->stringValue();
    if (detailDD) detailDD->searchFiles(keyword);
    categoryTableView->reloadData();
    reloadDetail();
    updateStatus();
}

void HiddenItemsPage::addSortItems(platform::PopUpButton& popUp) {
    for (const auto& [title, tag] :
         std::vector<std::pair<std::string, int>>{{"Name", 1}, {"Ascending", 5}, {"Descending", 6}}) {
        popUp.addItem(title);
        popUp.item(popUp.numberOfItems() - 1)->tag = tag;
    }
}

void HiddenItemsPage::sortAction() {
    const auto chosen = sortBtn->selectedItem();
    if (!chosen) return;
    if (chosen->tag == 1) sortBy = "name";
    if (chosen->tag == 5 || chosen->tag == 6) {
        sortDirection = chosen->tag == 5 ? "ascending" : "descending";
        if (sortBy.empty()) sortBy = "name";
    }
    applySort();
    detailOutlineView->reloadData();
}

// The list gives the unsorted order after every reload; the chosen order is kept across them.
void HiddenItemsPage::applySort() {
    if (detailDD && !sortBy.empty()) detailDD->sort(sortDirection, sortBy);
    for (std::size_t i = 0; i < sortBtn->numberOfItems(); ++i) {
        const auto item = sortBtn->item(i);
        const bool on =
            item->tag == 1 ? sortBy == "name" : !sortBy.empty() && (item->tag == 5) == (sortDirection == "ascending");
        item->state = on ? platform::stateOn : platform::stateOff;
    }
}

}  // namespace sweepora

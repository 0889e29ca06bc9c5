#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Service/Ntfs/VolumeEject.h"
#include "Platform/AppKit/Control.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/System/Volumes.h"

namespace sweepora {

namespace VolumeWindow {
// "Please Choose Disk": Eject with no volume chosen; in the language chosen when `translated`, else
// as written.
void chooseFirst(bool translated);
// Tells the user when the volume was gone or the unmount failed: a silent refusal (a busy volume)
// would leave a disk pulled out while still mounted.
void tell(VolumeEject::Result result, bool translated);
// Shows the folder that holds the volume's mount point.
void reveal(const platform::Volume& volume);
// The table's text cell for `column`, showing `shown` (with `toolTip`) in the theme font `fontKey`,
// left-aligned; the cell without text when it has no text field, none when the table makes none.
std::shared_ptr<platform::View> textCell(platform::TableView& table, const platform::TableColumn& column,
                                         const std::string& shown, const std::string& toolTip, const std::string& fontKey);
}  // namespace VolumeWindow

// What both skins' mounted-volume windows do over a screen base `Base`: the volumes listed from
// `readVolumes` and read again while shown, the chosen volume known by its mount path (so a list
// that changed meanwhile never ejects another one), Eject of that volume off the main thread (the
// button off until it ends; its answer dropped once the window went) with a second reading two
// seconds later, and a double-click that shows the volume's folder. A skin adds its layout, its
// cells and its Write.
template <class Base>
class VolumeWindowScreen : public Base, public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    std::shared_ptr<platform::TableView> writeTableView;

    // The volumes shown, greatest mount path first.
    std::vector<platform::Volume> diskInfo;
    // The mount path of the volume last selected; none until one is.
    std::optional<std::string> selectedMountPath;
    // Where the volumes come from and how one is unmounted; the system's unless a test says otherwise.
    std::function<std::vector<platform::Volume>()> readVolumes;
    std::function<bool(const platform::Volume&)> unmount = VolumeEject::standardUnmount;

    explicit VolumeWindowScreen(std::chrono::milliseconds refreshInterval) : refreshInterval_(refreshInterval) {}

    void getUSBInfo() { diskInfo = readVolumes(); }

    void reloadData() {
        writeTableView->reloadData();
        // The selection follows the volume, wherever the new list puts it.
        std::set<int> kept;
        for (std::size_t row = 0; row < diskInfo.size(); ++row)
            if (selectedMountPath && diskInfo[row].mountPoint == *selectedMountPath) kept.insert(static_cast<int>(row));
        writeTableView->selectRowIndexes(kept, false);
    }

    void flashAction() {
        if (ejecting_) return;
        if (!selectedMountPath) return VolumeWindow::chooseFirst(translatesAlerts());
        setEjecting(true);
        VolumeEject::ejectInBackground(
            *selectedMountPath, readVolumes(), unmount, [weak = weakSelf(), asked = shown_](VolumeEject::Result result) {
                const auto self = weak.lock();
                if (!self || self->shown_ != asked) return;
                self->setEjecting(false);
                VolumeWindow::tell(result, self->translatesAlerts());
                if (result == VolumeEject::Result::gone) self->selectedMountPath.reset();
                platform::DispatchQueue::main().asyncAfter(std::chrono::seconds(2), [weak] {
                    if (const auto page = weak.lock()) page->refresh();
                });
            });
    }
    bool isEjecting() const { return ejecting_; }

    void doubleAction() {
        if (const auto volume = volumeAt(writeTableView->selectedRow())) VolumeWindow::reveal(*volume);
    }

    bool hasTimer() const { return timer_ && timer_->isValid(); }

    const platform::Volume* volumeAt(int row) const {
        return row >= 0 && static_cast<std::size_t>(row) < diskInfo.size() ? &diskInfo[static_cast<std::size_t>(row)]
                                                                           : nullptr;
    }

    int numberOfRows(platform::TableView&) override { return static_cast<int>(diskInfo.size()); }
    double heightOfRow(platform::TableView&, int) override { return 20; }
    bool shouldSelectRow(platform::TableView&, int row) override {
        if (const auto volume = volumeAt(row)) selectedMountPath = volume->mountPoint;
        return true;
    }

    void viewDidDisappear() override {
        Base::viewDidDisappear();
        invalidate(timer_);
        timer_.reset();
        ++shown_;
        setEjecting(false);
    }

protected:
    // Whether the alerts of Eject follow the language: a window whose texts never do keeps them as written.
    virtual bool translatesAlerts() const { return true; }
    // The table's actions: Write, Eject and the double-click.
    void bindActions(platform::Control& write, platform::Control& eject, std::function<void()> onWrite) {
        write.action = [onWrite = std::move(onWrite)](platform::Control&) { onWrite(); };
        eject.action = [weak = weakSelf()](platform::Control&) {
            if (const auto self = weak.lock()) self->flashAction();
        };
        ejectControl_ = std::dynamic_pointer_cast<platform::Control>(eject.shared_from_this());
        writeTableView->doubleAction = [weak = weakSelf()](platform::Control&) {
            if (const auto self = weak.lock()) self->doubleAction();
        };
    }

    // Reads the list into the table and (re)starts the one refresh timer.
    void startListing() {
        getUSBInfo();
        const auto self = this->template sharedAs<VolumeWindowScreen>();
        writeTableView->setDataSource(self);
        writeTableView->setDelegate(self);
        reloadData();
        invalidate(timer_);
        timer_ = RefreshTimer::scheduled(refreshInterval_, [weak = weakSelf()] {
            if (const auto page = weak.lock()) page->refresh();
        });
    }

private:
    std::weak_ptr<VolumeWindowScreen> weakSelf() { return this->template sharedAs<VolumeWindowScreen>(); }
    void refresh() {
        getUSBInfo();
        reloadData();
    }
    void setEjecting(bool ejecting) {
        ejecting_ = ejecting;
        if (const auto control = ejectControl_.lock()) control->setEnabled(!ejecting);
    }

    const std::chrono::milliseconds refreshInterval_;
    std::optional<RefreshTimer> timer_;
    std::weak_ptr<platform::Control> ejectControl_;
    bool ejecting_ = false;
    unsigned shown_ = 0;  // counts the times the window went, so an eject's answer after it is dropped
};

}  // namespace sweepora

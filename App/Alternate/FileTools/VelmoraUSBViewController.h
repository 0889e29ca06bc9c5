#pragma once
#include <memory>

#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/Screens/Ntfs/VolumeWindowScreen.h"
#include "App/Service/Ntfs/NtfsWriter.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/WindowController.h"
#include "Shared/Messages/DeleteFilesProgressProtocol.h"

namespace platform {
class Box;
class ScrollView;
class TextField;
}  // namespace platform

namespace sweepora {

class WatchBtnView;

// The NTFS tool's volume window, a new one at every opening; its window follows the look.
class VelmoraUSBWindowController : public platform::WindowController {
public:
    using WindowController::WindowController;
    void windowDidLoad() override;
};

// The removable NTFS volumes, read-only ones too, with whether each is writable, read again every
// 10 seconds. Write asks the helper to make every listed volume writable where it is mounted (the
// list shows the outcome at its next reading); Eject and the double-click act on the chosen volume.
class VelmoraUSBViewController : public VolumeWindowScreen<VelmoraToolkitSuperViewController>,
                                 public SwitchLanguageProtocol,
                                 public DeleteFilesProgressProtocol {
public:
    std::shared_ptr<platform::ScrollView> scrollTableView;
    std::shared_ptr<WatchBtnView> writeBtn, flashBtn;
    std::shared_ptr<platform::View> topCustomView;
    std::shared_ptr<platform::TextField> titleLabel, nameText, typeTextField, isWriteTextField;
    std::shared_ptr<platform::Box> line1;
    // Sends Write's request; the helper road unless a test says otherwise.
    std::shared_ptr<NtfsWriter> writer = NtfsWriter::make();

    VelmoraUSBViewController();

    void loadView() override;
    void viewWillAppear() override;
    void SwitchLanguage() override { setUp(); }

    void wirteAction();

    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn* column,
                                            int row) override;

    // Write's answer: each volume the helper did not make writable is noted, and the person is told
    // why, as when the helper is out of reach.
    void installFail(const std::string& error, std::int64_t moduleIndex) override;
    void processed(const std::string& url, std::int64_t size, std::int64_t moduleIndex) override;
    void finished(bool result, const Folders& folders, std::int64_t moduleIndex) override;

private:
    static void sayEnableFailed(const std::string& why);
    void setUp();
    void setView();
};

}  // namespace sweepora

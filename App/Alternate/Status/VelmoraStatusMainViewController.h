#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/Screens/Status/Common/StatusRefresh.h"
#include "App/Service/Status/SystemStatusService.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
class ScrollView;
class TableView;
class TextField;
}  // namespace platform

namespace sweepora {

class DrawCyclesView;
class VelmoraStatusDetailDD;

// The alternate skin's status dashboard, the container's tab "Status": the machine's names, CPU,
// Memory and Disk rings (one arc per figure, largest first, from the top) with their legends, and
// the battery line. While shown, the panels refresh every 3 s and the battery every 5 s.
class VelmoraStatusMainViewController : public VelmoraSuperViewController, public SwitchLanguageProtocol {
public:
    // One ring panel: the host of its ring and centre label, its card, legend and what it shows now.
    struct Panel {
        explicit Panel(std::string titleKey, bool dropEmpty = false)
            : titleKey(std::move(titleKey)), dropEmpty(dropEmpty) {}
        std::string titleKey;
        // Rows of size 0 or less are left out (the memory panel).
        bool dropEmpty;
        std::shared_ptr<platform::View> shadowBgView, bgView, customView;
        std::shared_ptr<platform::TableView> tableView;
        std::shared_ptr<platform::ScrollView> scrollView;
        std::vector<std::shared_ptr<platform::View>> viewArray;
        std::shared_ptr<VelmoraStatusDetailDD> dd;
        std::shared_ptr<DrawCyclesView> labelCyles;
    };
    Panel cpu{"CPU"}, memory{"Memory", true}, disk{"Disk"};

    std::shared_ptr<platform::TextField> batteryTextField;
    std::shared_ptr<platform::ImageView> batteryImageView;
    std::shared_ptr<platform::ImageView> computerImageView;
    std::shared_ptr<platform::TextField> computerName, computerDesc;
    StatusRefresh refresh;
    // False for good once the machine turned out to have no battery.
    bool showBattery = true;

    using platform::ViewController::setView;
    void loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    // Everything shown says it again in the new language at once: left to the next refresh and the
    // next appearance, the machine's names would stay in the old language beside new titles while shown.
    void SwitchLanguage() override;

    void setView();
    void setCPU();
    void setMemory();
    void setDisk();
    void setBattery();
    // The panel's centre disc with its title, replacing the one before.
    static void setPieCenterLabel(std::shared_ptr<DrawCyclesView>& view, platform::View& parentView, double cylesRadius,
                                  const std::string& title);

private:
    void show(Panel& panel, const std::vector<StatusRow>& rows);
};

}  // namespace sweepora

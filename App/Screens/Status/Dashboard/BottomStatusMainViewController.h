#pragma once
#include <memory>
#include <optional>

#include "App/Screens/Status/Common/StatusRefresh.h"
#include "App/Screens/Status/Dashboard/StatusChart.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/SuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

// The Status page of the main window: CPU, memory and disk ring charts with their legends, the
// machine's name and description, and the battery's time remaining with a level picture. While it
// is on screen the charts refresh every 3 s and the battery every 5 s.
class BottomStatusMainViewController : public SuperViewController,
                                       public DarkBottomProtocol,
                                       public SwitchLanguageProtocol {
public:
    static constexpr double pageWidth = 980;
    static constexpr double pageHeight = 550;

    std::shared_ptr<platform::TextField> batteryTextField;
    std::shared_ptr<platform::ImageView> batteryImageView;
    std::shared_ptr<platform::ImageView> computerImageView;
    std::shared_ptr<platform::TextField> computerName;
    std::shared_ptr<platform::TextField> computerDesc;
    std::unique_ptr<StatusChart> cpu, memory, disk;

    StatusRefresh refresh;
    bool showBattery = true;
    std::shared_ptr<platform::View> darkTopShadowView;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

    void setCPU();
    void setMemory();
    void setDisk();
    void setBattery();
    void SwitchLanguage() override;
    void setDrakTopShadowView() override;

private:
    // The static parts: machine names, background, cards and decorative rings.
    void fillStaticParts();
};

}  // namespace sweepora

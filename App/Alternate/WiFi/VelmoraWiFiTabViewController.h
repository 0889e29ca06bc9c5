#pragma once
#include "App/Screens/WiFi/WIFITabViewController.h"

namespace sweepora {

// The analyser's two tools as tabs: the speed test (0) and the known networks (1).
class VelmoraWiFiTabViewController : public WIFITabViewController {
public:
    static constexpr platform::Size paneSize{660, 500};
    void loadView() override;
};

}  // namespace sweepora

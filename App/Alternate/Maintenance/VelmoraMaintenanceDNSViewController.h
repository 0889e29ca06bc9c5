#pragma once
#include <memory>

#include "App/Screens/Maintenance/MaintenancePane.h"
#include "App/Service/Maintenance/DnsFlushRun.h"

namespace platform {
class Button;
}

namespace sweepora {

// This skin's DNS pane: why one would flush the resolver's cache, the symptoms, and its own flush
// button. Every press is one flush through the helper, answered by one alert; nothing is recorded.
class VelmoraMaintenanceDNSViewController : public MaintenancePane {
public:
    std::weak_ptr<platform::TextField> titleTextField, descTextField, featureTextField, featureInfoTextField;
    std::weak_ptr<platform::Button> flushDNSBtn;

    void setView() override;
    void flushDNSAction();
    // Where the flush goes; tests put a stand-in there.
    void setSender(DnsFlushRun::Sender sender) { flush_ = DnsFlushRun(std::move(sender), DnsFlushRun::Record::nothing); }

private:
    DnsFlushRun flush_{HelperAnswer::throughBroker(), DnsFlushRun::Record::nothing};
};

}  // namespace sweepora

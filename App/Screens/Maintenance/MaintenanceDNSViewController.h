#pragma once
#include <memory>

#include "App/Screens/Maintenance/MaintenancePane.h"
#include "App/Service/Maintenance/DnsFlushRun.h"

namespace sweepora {

// The DNS pane: the recommendations and the time of the last successful flush. The detail
// screen's button flushes through the helper; success or failure is told in an alert and on the
// detail screen's size line.
class MaintenanceDNSViewController : public MaintenancePane {
public:
    static const std::vector<std::string>& featureInfo();

    std::weak_ptr<platform::TextField> lastFlushTextField;

    void setView() override;
    void flushDNSAction();
    // Where the flush goes; tests put a stand-in there.
    void setSender(DnsFlushRun::Sender sender) { flush_ = DnsFlushRun(std::move(sender)); }

private:
    void answered(const DnsFlushRun::Outcome& outcome);

    DnsFlushRun flush_;
};

}  // namespace sweepora

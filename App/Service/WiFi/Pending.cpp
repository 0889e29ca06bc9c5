// Stand-ins until each piece is built.
#include "App/Service/WiFi/InterfaceAddresses.h"
#include "App/Service/WiFi/KnownNetworksRequest.h"
#include "App/Service/WiFi/SpeedTest.h"
#include "App/Service/WiFi/Tools.h"
#include "App/Service/WiFi/WIFIService.h"
#include "App/Service/WiFi/WiFiInfo.h"
#include "App/Service/WiFi/WiFiSpeedProbes.h"

namespace sweepora {

double probeNow() { return 0; }
std::shared_ptr<WiFiDownloadSpeedService> WiFiDownloadSpeedService::make(ProbeClock clock) {
    return std::shared_ptr<WiFiDownloadSpeedService>(new WiFiDownloadSpeedService(std::move(clock)));
}
void WiFiDownloadSpeedService::downloadSpeedWithTimout(double, const std::string&) {}
void WiFiDownloadSpeedService::didReceive(std::string_view) {}
void WiFiDownloadSpeedService::didComplete(const std::optional<platform::URLError>&) {}
std::shared_ptr<WiFiUploadSpeedService> WiFiUploadSpeedService::make(ProbeClock clock) {
    return std::shared_ptr<WiFiUploadSpeedService>(new WiFiUploadSpeedService(std::move(clock)));
}
void WiFiUploadSpeedService::uploadSpeedWithTimout(
    double, const std::string&, const std::string&, std::function<void(std::int64_t)>,
    std::function<void(std::optional<double>, const std::optional<platform::URLError>&)>) {}
platform::URLRequest WiFiUploadSpeedService::uploadRequest(double, const std::string&, const std::string&) { return {}; }
void WiFiUploadSpeedService::didReceive(std::string_view) {}
void WiFiUploadSpeedService::didComplete(const std::optional<platform::URLError>&) {}

}  // namespace sweepora

// Stand-ins until each piece is built.
#include "App/Service/WiFi/InterfaceAddresses.h"
#include "App/Service/WiFi/KnownNetworksRequest.h"
#include "App/Service/WiFi/SpeedTest.h"
#include "App/Service/WiFi/Tools.h"
#include "App/Service/WiFi/WIFIService.h"
#include "App/Service/WiFi/WiFiInfo.h"
#include "App/Service/WiFi/WiFiSpeedProbes.h"

namespace sweepora {

const std::string WIFIService::defaultPasswod = "------";
const std::string WIFIService::defaultAsteriskPasword = "******";
std::string WIFIService::wifiInfoPath() { return {}; }
std::string WIFIService::wifiTempInfoPath() { return {}; }
std::string WIFIService::wifiPassword() { return "580"; }
bool WIFIService::hadWIFIPlist() { return false; }
WiFiOutcome WIFIService::createWIFIPlist() { return {false, "App no WIFI plist file"}; }
WiFiCacheRead WIFIService::decrytWifiPlistInfo() { return {{}, false, "get Data error"}; }
void WIFIService::removeTempPath() {}
WiFiOutcome WIFIService::encryptPlist(const std::string&) { return {false, "Create Encrypt File fail"}; }
WIFIInfos::Entries WIFIService::handleDictonary(const platform::PlistValue::Dictionary&) { return {}; }
void WIFIService::updatePlistDictonary(platform::PlistValue::Dictionary&, const WIFIInfos::wifiCateogry&) {}
void WIFIService::addPlistDictonary(platform::PlistValue::Dictionary&, const std::map<std::string, std::string>&) {}
WIFIInfos::Entries WIFIService::loadCache() { return {}; }
void WIFIService::getNearbyWIFI(WIFIInfos*) {}
void WIFIService::getHistoryWIFI(std::shared_ptr<DeleteFilesProgressProtocol>) {}
void WIFIService::getHistoryWIFI(WIFIInfos*, const std::map<std::string, std::string>*) {}
std::string WIFIService::getWIFIPassword(const std::string&) { return {}; }
bool WIFIService::joinWIFI(const std::string&, const std::string&) { return false; }
platform::JoinResult WIFIService::joinNetwork(const std::string&, const std::string&) { return {}; }

std::shared_ptr<KnownNetworksRequest> KnownNetworksRequest::make() {
    return std::shared_ptr<KnownNetworksRequest>(new KnownNetworksRequest());
}
std::uint64_t KnownNetworksRequest::load(Answered) { return 0; }
std::uint64_t KnownNetworksRequest::latest() const { return 0; }
std::map<std::string, std::string> KnownNetworksRequest::historyFromAnswer(const Folders&) { return {}; }

std::vector<std::string> Tools::getMasks() { return {}; }
std::optional<std::string> Tools::convertBitmask(std::string_view) { return std::nullopt; }
std::optional<SweepInvocation> Tools::getCMD() { return std::nullopt; }
std::vector<IPHost> Tools::scanMyLan() { return {}; }
LanSweep Tools::sweepMyLan() { return {}; }
std::chrono::milliseconds Tools::sweepDeadline() { return std::chrono::minutes(2); }
void Tools::setSweepDeadline(std::chrono::milliseconds) {}
std::string Tools::interfaceListing() { return {}; }
std::vector<std::string> Tools::broadcastFields(std::string_view, std::size_t) { return {}; }
std::string Tools::neighbourListing() { return {}; }
std::vector<IPHost> Tools::hostsFromListing(std::string_view) { return {}; }
std::string Tools::sweepTarget(const std::string&, const std::string&, bool*) { return {}; }

namespace InterfaceAddresses {
std::string primaryInterface() { return {}; }
std::optional<IPv4Interface> ipv4Interface() { return std::nullopt; }
std::optional<std::string> ipAddress() { return std::nullopt; }
std::optional<std::string> gateway() { return std::nullopt; }
std::optional<std::string> subway() { return std::nullopt; }
std::string routeListing() { return {}; }
std::optional<std::string> gatewayFromListing(const std::string&) { return std::nullopt; }
}  // namespace InterfaceAddresses

WiFiInfo::WiFiInfo() {}
std::string WiFiInfo::description() const { return {}; }
std::optional<std::string> WiFiInfo::ipAddress() const { return std::nullopt; }
std::optional<std::string> WiFiInfo::gateWay() const { return std::nullopt; }
std::optional<std::string> WiFiInfo::macAddress() const { return std::nullopt; }
std::optional<std::string> WiFiInfo::signal() const { return std::nullopt; }
std::optional<std::vector<platform::CWNetwork>> WiFiInfo::activityNetwork() const { return std::nullopt; }
platform::WirelessState WiFiInfo::state() { return platform::WirelessState::noNetworkManager; }
std::optional<std::string> WiFiInfo::getWIFIName() { return std::nullopt; }
std::string WiFiInfo::getWIFIEN() { return {}; }
void WiFiInfo::getHistoryWIFISSID(std::shared_ptr<DeleteFilesProgressProtocol>) {}
std::vector<std::string> WiFiInfo::getSameNetworkSegment() { return {}; }
SegmentSweep WiFiInfo::sameNetworkSegment() { return {}; }
std::string WiFiInfo::decTohex(std::int64_t) { return {}; }
std::int64_t WiFiInfo::hexTodec(std::string_view) { return 0; }

std::shared_ptr<SpeedTest> SpeedTest::make() { return std::shared_ptr<SpeedTest>(new SpeedTest()); }
void SpeedTest::start(Events events) {
    if (events.ended) events.ended(SpeedTestEnd::missingProgram);
}
bool SpeedTest::running() const { return false; }
std::chrono::milliseconds SpeedTest::deadline() const { return deadline_; }
void SpeedTest::setDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }
std::optional<SpeedTestResult> SpeedTest::parseLine(std::string_view) { return std::nullopt; }
std::string SpeedTest::text(SpeedTestEnd) { return {}; }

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

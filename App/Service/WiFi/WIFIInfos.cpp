#include "App/Service/WiFi/WIFIInfos.h"

namespace sweepora {

WIFIInfos::wifiCateogry::wifiCateogry(std::string ssid, std::string password, bool isShowPassword,
                                      std::string macAddress, WiFiEntryKind kind)
    : ssid(std::move(ssid)), password(std::move(password)), isShowPassword(isShowPassword),
      macAddress(std::move(macAddress)), kind(kind) {}

WIFIInfos::WIFIInfos(Entries categoy) : wifiCategory(std::move(categoy)) {
    for (const std::string& name : headWIFIName())
        headWIFICateogry.push_back(std::make_shared<wifiCateogry>(name, "", false, "", WiFiEntryKind::header));
}

const std::vector<std::string>& WIFIInfos::headWIFIName() {
    static const std::vector<std::string> names{"Nearby WiFi", "History WiFi"};
    return names;
}

}  // namespace sweepora

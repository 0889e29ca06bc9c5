/*
 * Reads model and system in one call, looks both up in the current language and writes them over
 * what the fields held, so a repeated call is enough to refresh them. Both fields then get the
 * same font and alignment.
 */
#include "App/Screens/Status/Common/ComputerLabels.h"

#include "App/Service/Status/SystemStatusService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora::ComputerLabels {

void show(platform::TextField& name, platform::TextField& description) {
    const auto [model, system] = SystemStatusService::getModelData();
    name.setStringValue(SwitchLanguageService::getLocalString(model));
    description.setStringValue(SwitchLanguageService::getLocalString(system));
    for (auto* field : {&name, &description})
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("status_computer_title_font"), platform::TextAlignment::right);
}

}  // namespace sweepora::ComputerLabels

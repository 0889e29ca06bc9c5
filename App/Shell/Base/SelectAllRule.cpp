/*
 * Reduces a list of element states to one box state and a label key, which labelText then looks up
 * and localises.
 */
#include "App/Shell/Base/SelectAllRule.h"

#include <algorithm>

#include "App/Model/SettingInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/ControlState.h"

namespace sweepora {

SelectAllRule SelectAllRule::over(const std::vector<int64_t>& states) {
    const auto all = [&](int64_t value) {
        return std::all_of(states.begin(), states.end(), [value](int64_t s) { return s == value; });
    };
    if (states.empty() || all(0)) return {platform::stateOff, "Select All"};
    if (all(1)) return {platform::stateOn, "Deselect All"};
    // Reached only when the states are neither all 0 nor all 1: {1, 0} and {-1, 0} give mixed,
    // while a list holding neither 1 nor -1 gives off.
    const bool mixed = std::any_of(states.begin(), states.end(), [](int64_t s) { return s == -1 || s == 1; });
    return mixed ? SelectAllRule{platform::stateMixed, "Select All"} : SelectAllRule{platform::stateOff, "Select All"};
}

std::string SelectAllRule::labelText() const {
    return SwitchLanguageService::getLocalString(SettingInfo::valueOf(labelKey));
}

}  // namespace sweepora

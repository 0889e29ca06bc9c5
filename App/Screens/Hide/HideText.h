#pragma once
#include <string>

#include "App/Model/SettingInfo.h"
#include "App/UI/Text/SwitchLanguageService.h"

namespace sweepora::hidetext {

// The text of `key` in the current language.
inline std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(SettingInfo::valueOf(key)); }

}  // namespace sweepora::hidetext

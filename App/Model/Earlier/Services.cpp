/*
 * Both methods are plain forwards: the text conversion goes to Service, the selected size and
 * count to AppModuleService, with no state held here.
 */
#include "App/Model/Earlier/Services.h"

#include "App/Model/Earlier/EarlierModules.h"
#include "App/Service/Scan/Service.h"

namespace sweepora {

std::string Services::handleString(const std::string& path) { return Service::handlleStringToString(path); }

std::pair<int64_t, int64_t> Services::calculateModuleSizeAndNumber(int64_t moduleIndex) {
    return AppModuleService::selectedBytesAndNumber(moduleIndex);
}

}  // namespace sweepora

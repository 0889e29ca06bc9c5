/*
 * Forwards string conversion to Service, which keeps both conversions identical.
 */
#include "App/Service/Scan/Services.h"

#include "App/Service/Scan/Service.h"

namespace sweepora {

std::string Services::handleString(const std::string& path) { return Service::handlleStringToString(path); }

}  // namespace sweepora

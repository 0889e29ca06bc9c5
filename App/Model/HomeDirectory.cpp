/*
 * Asks platform::Locations for the home folder each time, caching nothing.
 */
#include "App/Model/HomeDirectory.h"

#include "Platform/Foundation/Locations.h"

namespace sweepora {

std::string userHomeDirectory() { return platform::Locations::home(); }

}  // namespace sweepora

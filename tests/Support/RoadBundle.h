#pragma once
#include <sys/types.h>

#include <string>

#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace testsupport {

// What a bundle for the privileged road's tests is made of: the built bundle's Contents (for its
// resources and Info.plist), the program that stands in for the application, and the real broker
// and helper; the product and the broker identifier are those of the built bundle.
struct RoadBundleParts {
    std::string bundleContents;
    std::string driver;
    std::string broker;
    std::string brokerInfo;
    std::string helper;
    std::string helperName;
    std::string product = "Sweepora";
    std::string brokerIdentifier = "com.velmora.Sweepora.XPCService";
};

// Lays out `bundle` (a "<name>.app" folder) from `parts`, all root's, installs its helper for `uid`
// as pkexec would, and prepares `home` (given to `uid`) so that its broker finds the helper
// current. Places must already be redirected. Answers the application's path, or "" when the
// install failed.
std::string makeRoadBundle(const RoadBundleParts& parts, const std::string& bundle, uid_t uid, const std::string& home);

// A road test's world: a fixture folder anyone may enter, the named places redirected below its
// "world" (put back when it goes), a home for `uid` at world/home/nobody, and the bundle `name`
// made from `parts` beside the world. `application` is "" when the helper's install failed.
struct RoadWorld {
    RoadWorld(const RoadBundleParts& parts, uid_t uid, const std::string& name);

    TempDir dir;
    const std::string world;
    const std::string home;
    RedirectedPlaces places;
    const std::string application;
};

}  // namespace testsupport

#include "tests/Integration/Display/driver/InstalledHelper.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "Platform/ServiceManagement/LaunchJobs.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Support/RoadBundle.h"

namespace roadtest {

namespace fs = std::filesystem;

InstalledHelper::InstalledHelper(const World& world) : places_(world.world()) {
    fs::permissions(bundles_.path(), fs::perms(0755));
    // The helper's folders below the world must be root's all the way down, as on a machine; the
    // world was handed to its user whole.
    if (::chown(world.world().c_str(), 0, 0) != 0) throw std::runtime_error("the world stays its user's");
    application_ =
        testsupport::makeRoadBundle({ROAD_SWEEPORA_BUNDLE, ROAD_SWEEPORA_APP, ROAD_SWEEPORA_BROKER,
                                     ROAD_SWEEPORA_BROKER_INFO, ROAD_SWEEPORA_HELPER, ROAD_SWEEPORA_HELPER_NAME},
                                    bundles_ / "Sweepora.app", world.user(), world.home());
    if (application_.empty()) throw std::runtime_error("the helper could not be installed");
}

InstalledHelper::~InstalledHelper() { platform::LaunchJobs::stop(ROAD_SWEEPORA_HELPER_NAME); }

}  // namespace roadtest

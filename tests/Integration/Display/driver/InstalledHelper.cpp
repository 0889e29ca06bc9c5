#include "tests/Integration/Display/driver/InstalledHelper.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "Platform/ServiceManagement/LaunchJobs.h"
#include "tests/Integration/Display/driver/Person.h"
#include "tests/Support/RoadBundle.h"

namespace roadtest {

namespace fs = std::filesystem;

InstalledHelper::InstalledHelper(const World& world, bool standard) : places_(world.world()) {
    fs::permissions(bundles_.path(), fs::perms(0755));
    // The helper's folders below the world must be root's all the way down, as on a machine; the
    // world was handed to its user whole.
    if (::chown(world.world().c_str(), 0, 0) != 0) throw std::runtime_error("the world stays its user's");
    // Where the helper mounts a volume for the NTFS tool: the system's own /mnt.
    const std::string mnt = world.world() + "/mnt";
    fs::create_directories(mnt);
    if (::chown(mnt.c_str(), 0, 0) != 0) throw std::runtime_error("the world's /mnt stays its user's");
    fs::permissions(mnt, fs::perms(0755));
    const testsupport::RoadBundleParts parts =
        standard ? testsupport::RoadBundleParts{ROAD_LUMIVEX_BUNDLE, ROAD_APP, ROAD_SWEEPORA_BROKER,
                                                ROAD_LUMIVEX_BROKER_INFO, ROAD_LUMIVEX_HELPER, ROAD_LUMIVEX_HELPER_NAME,
                                                "LumivexPro", ROAD_LUMIVEX_BROKER_IDENTIFIER}
                 : testsupport::RoadBundleParts{ROAD_SWEEPORA_BUNDLE, ROAD_SWEEPORA_APP, ROAD_SWEEPORA_BROKER,
                                                ROAD_SWEEPORA_BROKER_INFO, ROAD_SWEEPORA_HELPER,
                                                ROAD_SWEEPORA_HELPER_NAME};
    helperName_ = parts.helperName;
    application_ = testsupport::makeRoadBundle(parts, bundles_ / (parts.product + ".app"), world.user(), world.home());
    if (application_.empty()) throw std::runtime_error("the helper could not be installed");
}

namespace {

// Whether a process runs a program below `folder`.
bool anyRunsFrom(const std::string& folder) {
    std::error_code ignored;
    for (const auto& process : fs::directory_iterator("/proc", ignored)) {
        const auto program = fs::read_symlink(process.path() / "exe", ignored).string();
        if (program.starts_with(folder + "/")) return true;
    }
    return false;
}

}  // namespace

InstalledHelper::~InstalledHelper() {
    platform::LaunchJobs::stop(helperName_);
    // The broker ends with the application and the installed helper when stopped: nothing of the
    // bundle outlives the road.
    const auto running = [&] { return anyRunsFrom(bundles_.path()) || anyRunsFrom(places_.root()); };
    for (int i = 0; i < 100 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(running()) << "a program of the road's bundle still runs";
}

}  // namespace roadtest

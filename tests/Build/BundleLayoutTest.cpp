#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "App/Service/Clean/XPCUtil.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/ServiceManagement/ServiceLauncher.h"
#include "XPCService/Broker/HelperClient.h"
#include "XPCService/Broker/XPCService.h"
#include "tests/Support/TempDir.h"

namespace fs = std::filesystem;

TEST(BundleLayout, ExecutablesAndResourcesAreInPlace) {
    const fs::path contents = fs::path(testsupport::bundleDir()) / "Contents";
    for (const char* relative : {"MacOS/Sweepora",
                                 "XPCServices/SweeporaXPCService.xpc/Contents/MacOS/SweeporaXPCService",
                                 "Library/LaunchServices/com.velmora.Sweepora.HelperTool", "Resources/CreateRAR"}) {
        const fs::path p = contents / relative;
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
        EXPECT_NE(fs::status(p).permissions() & fs::perms::owner_exec, fs::perms::none) << p;
    }
    EXPECT_TRUE(fs::is_regular_file(contents / "Info.plist"));
    EXPECT_TRUE(fs::is_directory(contents / "Resources"));
}

namespace {

std::vector<std::string> builtBundles() {
    std::vector<std::string> bundles;
    std::stringstream list(SWEEPORA_BUNDLES);
    for (std::string bundle; std::getline(list, bundle, ',');) bundles.push_back(bundle);
    return bundles;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// From each bundle the build makes, the broker the application picks by its product key must be
// one that bundle holds, and the helper that broker installs and reaches must be the one it holds.
TEST(BundleLayout, EachBundleHoldsTheBrokerAndHelperItsApplicationNames) {
    const auto bundles = builtBundles();
    ASSERT_GE(bundles.size(), 2U);
    for (const auto& bundle : bundles) {
        SCOPED_TRACE(bundle);
        const platform::Bundle application(bundle);
        const platform::PlistValue* fileName = application.objectForInfoDictionaryKey("File Name");
        ASSERT_TRUE(fileName && fileName->asString());
        const std::string broker = sweepora::XPCUtil::serviceName(*fileName->asString());
        ASSERT_FALSE(broker.empty()) << *fileName->asString();
        // Found only through an .xpc whose own Info.plist carries that identifier.
        const auto brokerExecutable = platform::ServiceLauncher::serviceExecutable(bundle, broker);
        ASSERT_TRUE(brokerExecutable) << "no broker that names itself " << broker;
        EXPECT_TRUE(fs::is_regular_file(*brokerExecutable)) << *brokerExecutable;

        const std::string helper = sweepora::HelperClient::serviceIdentifier(broker);
        ASSERT_FALSE(helper.empty());
        EXPECT_EQ(sweepora::XPCService::edition(broker).serviceName, helper);
        // The installed-helper check and the application's readiness check name it from the broker.
        EXPECT_EQ(broker.substr(0, broker.rfind('.')) + ".HelperTool", helper);
        const fs::path bundledHelper = fs::path(bundle) / "Contents/Library/LaunchServices" / helper;
        ASSERT_TRUE(fs::is_regular_file(bundledHelper)) << bundledHelper;
        // The helper listens under the name it was built with.
        EXPECT_NE(fileText(bundledHelper).find(helper), std::string::npos) << bundledHelper;
    }
}

/*
 * Assembles an application bundle on disk from separately given parts, installs its helper by
 * running the bundle's own broker, and wraps the result in a fixture. Order matters: the broker
 * runs once the tree is complete and root's, and the home changes owner last, after its record is
 * written.
 */
#include "tests/Support/RoadBundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/Support/AsUser.h"

namespace testsupport {

namespace fs = std::filesystem;

std::string makeRoadBundle(const RoadBundleParts& parts, const std::string& bundle, uid_t uid, const std::string& home) {
    const std::string contents = bundle + "/Contents";
    fs::create_directories(contents);
    fs::copy(parts.bundleContents + "/Resources", contents + "/Resources", fs::copy_options::recursive);
    fs::copy_file(parts.bundleContents + "/Info.plist", contents + "/Info.plist");
    copyExecutable(parts.driver, contents + "/MacOS/" + parts.product);
    const std::string brokerName = parts.product + "XPCService";
    const std::string xpc = contents + "/XPCServices/" + brokerName + ".xpc/Contents";
    copyExecutable(parts.broker, xpc + "/MacOS/" + brokerName);
    fs::copy_file(parts.brokerInfo, xpc + "/Info.plist");
    copyExecutable(parts.helper, contents + "/Library/LaunchServices/" + parts.helperName);
    chownTree(bundle, 0);
    // Installed as pkexec would for the user, so the helper serves that user.
    const std::string install =
        "PKEXEC_UID=" + std::to_string(uid) + " " + xpc + "/MacOS/" + brokerName + " --install-helper";
    if (std::system(install.c_str()) != 0) return {};
    fs::create_directories(home + "/.config");
    // The identifier's last dotted part is replaced: "a.b.XPCService" gives the key
    // "a.bHelperTool".
    const std::string recordKey = parts.brokerIdentifier.substr(0, parts.brokerIdentifier.rfind('.')) + "HelperTool";
    std::ofstream(home + "/.config/" + parts.brokerIdentifier + ".plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>" << recordKey
        << "</key><string>1.0</string></dict></plist>\n";
    chownTree(home, uid);
    return contents + "/MacOS/" + parts.product;
}

namespace {

// A folder from mkdtemp has mode 0700, so other users could not reach the bundle or their home
// without this.
std::string madeWorld(const TempDir& dir) {
    fs::permissions(dir.path(), fs::perms(0755));
    fs::create_directories(dir / "world");
    return dir / "world";
}

}  // namespace

// Members initialize in declaration order, so the redirection is already in force when the install
// command inherits the environment. Moving `places` below `application` would break that.
RoadWorld::RoadWorld(const RoadBundleParts& parts, uid_t uid, const std::string& name)
    : world(madeWorld(dir)),
      home(world + "/home/nobody"),
      places(world),
      application(makeRoadBundle(parts, dir / name, uid, home)) {}

}  // namespace testsupport

/*
 * Builds bundle folders inside a temporary folder and makes one of them the main bundle. The
 * constructor writes Info.plist before it sets the path. The resource writers then fill
 * Contents/Resources of that same bundle.
 */
#include "tests/App/Model/FixtureBundle.h"

#include <filesystem>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora::test {
namespace {

using platform::PlistValue;

void writeInfo(const testsupport::TempDir& dir, const std::string& bundle, const PlistValue::Dictionary& info) {
    dir.mkdir(bundle + "/Contents/Resources");
    dir.write(bundle + "/Contents/Info.plist", platform::PropertyList::toBytes(PlistValue(info)));
}

}  // namespace

FixtureBundle::FixtureBundle() {
    writeInfo(dir_, "Fixture.app", {{"File Name", "Sweepora"}, {"Company", "velmora"}});
    platform::Bundle::setMainBundlePath(bundlePath());
}

// Clears the path instead of restoring an earlier one, so two fixtures must not overlap in time.
FixtureBundle::~FixtureBundle() { platform::Bundle::setMainBundlePath({}); }

std::string FixtureBundle::writePlist(const std::string& name, const PlistValue& value) const {
    return writeFile(name, platform::PropertyList::toBytes(value));
}

std::string FixtureBundle::writeFile(const std::string& name, const std::string& bytes) const {
    return dir_.write("Fixture.app/Contents/Resources/" + name, bytes);
}

void FixtureBundle::useResources(const std::string& folder) const {
    // The constructor has made a real folder here, and a link cannot be created over an existing
    // name.
    std::filesystem::remove_all(resourcePath());
    std::filesystem::create_directory_symlink(folder, resourcePath());
}

std::string FixtureBundle::otherBundle(const PlistValue::Dictionary& info) const {
    writeInfo(dir_, "Other.app", info);
    return dir_ / "Other.app";
}

}  // namespace sweepora::test

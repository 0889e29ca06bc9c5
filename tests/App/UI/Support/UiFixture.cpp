/*
 * Builds a small application bundle in a temporary folder and makes it the main bundle until the
 * fixture is destroyed.
 */
#include "tests/App/UI/Support/UiFixture.h"

#include <filesystem>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"

namespace sweepora::test {

UiFixture::UiFixture(const platform::PlistValue::Dictionary& extraInfo) {
    platform::PlistValue::Dictionary info{{"File Name", "Sweepora"},
                                          {"Company", "velmora"},
                                          {"CFBundleIdentifier", "com.velmora.Sweepora"}};
    // A key given by the caller replaces the one above. Passing any dictionary also drops the
    // default argument's version string.
    for (const auto& [key, value] : extraInfo) info[key] = value;
    dir_.mkdir("Sweepora.app/Contents/Resources");
    dir_.write("Sweepora.app/Contents/Info.plist", platform::PropertyList::toBytes(platform::PlistValue(info)));
    platform::Bundle::setMainBundlePath(dir_ / "Sweepora.app");
}

// This body runs before dir_ is destroyed, so the main bundle path is cleared while the folder's
// owner still exists.
UiFixture::~UiFixture() { platform::Bundle::setMainBundlePath({}); }

std::string UiFixture::writeResource(const std::string& name, const std::string& bytes) const {
    return dir_.write("Sweepora.app/Contents/Resources/" + name, bytes);
}

std::string UiFixture::writePlist(const std::string& name, const platform::PlistValue& value) const {
    return writeResource(name, platform::PropertyList::toBytes(value));
}

void UiFixture::useShippedResources() const {
    // Files of the same name are overwritten, so a test's own resources must be written after this
    // call.
    std::filesystem::copy(testsupport::sourceDir() + "/Resources/Bundle", resourcePath(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace sweepora::test

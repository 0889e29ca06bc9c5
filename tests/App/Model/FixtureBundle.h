#pragma once
#include <string>

#include "Platform/Foundation/PlistValue.h"
#include "tests/Support/TempDir.h"

namespace sweepora::test {

// A bundle folder in a temporary folder that stands in for the main bundle while it lives. Its
// Info.plist names the product "Sweepora" and the brand "velmora", as the real one does: the product
// key is read once per process, so every fixture of these tests agrees on it.
class FixtureBundle {
public:
    FixtureBundle();
    ~FixtureBundle();
    FixtureBundle(const FixtureBundle&) = delete;
    FixtureBundle& operator=(const FixtureBundle&) = delete;

    std::string bundlePath() const { return dir_ / "Fixture.app"; }
    std::string resourcePath() const { return bundlePath() + "/Contents/Resources"; }

    // Writes a resource as an XML property list, or as the raw bytes given.
    std::string writePlist(const std::string& name, const platform::PlistValue& value) const;
    std::string writeFile(const std::string& name, const std::string& bytes) const;
    // Makes Contents/Resources a link to `folder` instead.
    void useResources(const std::string& folder) const;

    // Writes an Info.plist of its own into a second bundle folder and answers that bundle's path.
    std::string otherBundle(const platform::PlistValue::Dictionary& info) const;

private:
    testsupport::TempDir dir_;
};

}  // namespace sweepora::test

#pragma once
#include <string>

#include "Platform/Foundation/PlistValue.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace sweepora::test {

// A product bundle "Sweepora" in a temporary folder as the main bundle, and every named place
// (user defaults, logs) redirected below the same folder, while it lives. The product key is read
// once per process, so every fixture agrees on it.
class UiFixture {
public:
    explicit UiFixture(const platform::PlistValue::Dictionary& extraInfo = {{"CFBundleShortVersionString", "2.4.1"}});
    ~UiFixture();
    UiFixture(const UiFixture&) = delete;
    UiFixture& operator=(const UiFixture&) = delete;

    std::string root() const { return dir_.path(); }
    std::string resourcePath() const { return dir_ / "Sweepora.app/Contents/Resources"; }
    std::string writeResource(const std::string& name, const std::string& bytes) const;
    std::string writePlist(const std::string& name, const platform::PlistValue& value) const;
    // Copies the shipped resources (Resources/Bundle of the source tree) into the bundle.
    void useShippedResources() const;

private:
    testsupport::TempDir dir_;
    testsupport::RedirectedPlaces places_{dir_.path()};
};

}  // namespace sweepora::test

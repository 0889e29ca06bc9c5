#pragma once
#include "Platform/Foundation/PlistValue.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// A bundle folder shaped as <name>.app/Contents/{Info.plist, MacOS/, Resources/}.
class Bundle {
public:
    // Reads <bundlePath>/Contents/Info.plist; a missing or unreadable one gives an empty dictionary.
    explicit Bundle(std::string bundlePath);

    // The bundle of the running executable: two folders above it when it lies in Contents/MacOS,
    // otherwise the executable's own folder. setMainBundlePath() redirects it.
    static std::shared_ptr<const Bundle> mainBundle();
    // Points mainBundle() at `bundlePath` (tests); an empty path returns to the executable's bundle.
    static void setMainBundlePath(const std::string& bundlePath);

    const std::string& bundlePath() const { return bundlePath_; }
    std::string resourcePath() const;    // Contents/Resources
    // Contents/MacOS/<CFBundleExecutable>; nothing when Info.plist names no executable.
    std::optional<std::string> executablePath() const;
    std::optional<std::string> bundleIdentifier() const;  // CFBundleIdentifier
    // The name a person sees: CFBundleDisplayName, else CFBundleName, else the folder's name
    // without ".app".
    std::string displayName() const;

    const PlistValue::Dictionary& infoDictionary() const { return info_; }
    // Why its Info.plist was refused (too deep, too large, no property list); empty when it was
    // read or is missing.
    const std::string& infoRefusal() const { return infoRefusal_; }
    // The Info.plist value under `key`; null when absent.
    const PlistValue* objectForInfoDictionaryKey(const std::string& key) const;

    // Path of the existing resource "<name>.<type>" (just "<name>" when `type` is empty) in
    // Resources[/<subdirectory>]. Without a localization, the unlocalized file wins, then the one in
    // Base.lproj, then in the development region's lproj (CFBundleDevelopmentRegion, default "en").
    // With a localization, only <localization>.lproj is searched.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                               const std::string& subdirectory = {},
                                               const std::string& localization = {}) const;

private:
    std::string bundlePath_;
    PlistValue::Dictionary info_;
    std::string infoRefusal_;

    std::optional<std::string> findIn(const std::string& folder, const std::string& file) const;
};

}  // namespace platform

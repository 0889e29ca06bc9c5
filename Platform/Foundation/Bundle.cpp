/*
 * Locates an application bundle on disk and answers questions about it from its Info.plist and its
 * Resources folder. The constructor reads the property list once, and the lookups work on that
 * stored dictionary, while resource searches check the file system on each call. The main bundle
 * is built on first request and shared under a mutex until its path is redirected.
 */
#include "Platform/Foundation/Bundle.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/Foundation/PropertyList.h"

#include <unistd.h>

#include <mutex>

namespace platform {

namespace {

// Never destroyed: pool threads still finishing at exit may ask for the main bundle.
struct MainBundleState {
    std::mutex mutex;
    std::shared_ptr<const Bundle> instance;
    // Read only when `instance` is built; empty means the running executable decides.
    std::string override;
};

MainBundleState& mainBundleState() {
    static auto* state = new MainBundleState;
    return *state;
}

// readlink returns a length and writes no terminator, so the buffer is cut to that length. A
// failure gives an empty string.
std::string runningExecutable() {
    std::string target(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", target.data(), target.size());
    return n > 0 ? target.substr(0, static_cast<std::size_t>(n)) : std::string();
}

// "/opt/Demo.app/Contents/MacOS/demo" gives "/opt/Demo.app", while "/usr/bin/demo" gives
// "/usr/bin". Both folder names must match.
std::string bundleOfExecutable(const std::string& executable) {
    std::string folder = path::deletingLastComponent(executable);
    std::string contents = path::deletingLastComponent(folder);
    if (path::lastComponent(folder) == "MacOS" && path::lastComponent(contents) == "Contents")
        return path::deletingLastComponent(contents);
    return folder;
}

}  // namespace

Bundle::Bundle(std::string bundlePath) : bundlePath_(std::move(bundlePath)) {
    const std::string infoPath = path::join(bundlePath_, "Contents/Info.plist");
    if (auto info = PropertyList::readFile(infoPath, &infoRefusal_)) {
        // A property list whose root is not a dictionary leaves info_ empty.
        if (auto* dictionary = info->asDictionary()) info_ = std::move(*dictionary);
    } else if (!FileManager::fileExists(infoPath)) {
        // A missing file is no refusal, so a reason left by the failed read is dropped.
        infoRefusal_.clear();
    }
}

std::shared_ptr<const Bundle> Bundle::mainBundle() {
    auto& state = mainBundleState();
    std::lock_guard lock(state.mutex);
    // Tested under the lock, so threads that ask first at the same time get the same instance.
    if (!state.instance) {
        std::string bundlePath = state.override.empty() ? bundleOfExecutable(runningExecutable()) : state.override;
        state.instance = std::make_shared<const Bundle>(bundlePath);
    }
    return state.instance;
}

void Bundle::setMainBundlePath(const std::string& bundlePath) {
    auto& state = mainBundleState();
    std::lock_guard lock(state.mutex);
    state.override = bundlePath;
    // Only drops the shared reference: callers that still hold the old bundle keep it, and the
    // next `mainBundle` builds the new one.
    state.instance.reset();
}

std::string Bundle::resourcePath() const { return path::join(bundlePath_, "Contents/Resources"); }

std::optional<std::string> Bundle::executablePath() const {
    const PlistValue* name = objectForInfoDictionaryKey("CFBundleExecutable");
    auto text = name ? name->asString() : std::nullopt;
    // An empty name counts as none; joined, it would give the MacOS folder itself as the
    // executable.
    if (!text || text->empty()) return std::nullopt;
    return path::join(bundlePath_, "Contents/MacOS/" + *text);
}

// Unlike the executable's name, an empty identifier is returned as it stands.
std::optional<std::string> Bundle::bundleIdentifier() const {
    const PlistValue* identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    return identifier ? identifier->asString() : std::nullopt;
}

std::string Bundle::displayName() const {
    // An empty text counts as missing, so an empty CFBundleDisplayName falls through to
    // CFBundleName and then to the folder.
    for (const char* key : {"CFBundleDisplayName", "CFBundleName"})
        if (const PlistValue* name = objectForInfoDictionaryKey(key))
            if (const auto text = name->asString(); text && !text->empty()) return *text;
    std::string folder = path::lastComponent(bundlePath_);
    // Drops the 4 characters of ".app": "Demo.app" becomes "Demo".
    if (folder.ends_with(".app")) folder.resize(folder.size() - 4);
    return folder;
}

// The pointer leads into info_ and is valid only while this bundle lives, so keep the shared_ptr
// from `mainBundle` for as long as it is used.
const PlistValue* Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    auto it = info_.find(key);
    return it == info_.end() ? nullptr : &it->second;
}

std::optional<std::string> Bundle::findIn(const std::string& folder, const std::string& file) const {
    std::string candidate = path::join(folder, file);
    if (FileManager::fileExists(candidate)) return candidate;
    return std::nullopt;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type,
                                                   const std::string& subdirectory,
                                                   const std::string& localization) const {
    if (name.empty()) return std::nullopt;
    std::string file = type.empty() ? name : name + "." + type;
    // The subdirectory lies inside the lproj folder: "Menu", "nib", "UI" and "fr" give
    // Contents/Resources/fr.lproj/UI/Menu.nib.
    if (!subdirectory.empty()) file = path::join(subdirectory, file);
    std::string resources = resourcePath();
    // Returns even when nothing is found, so a caller that names a localization must do its own
    // fallback.
    if (!localization.empty()) return findIn(path::join(resources, localization + ".lproj"), file);

    if (auto found = findIn(resources, file)) return found;
    if (auto found = findIn(path::join(resources, "Base.lproj"), file)) return found;
    const PlistValue* region = objectForInfoDictionaryKey("CFBundleDevelopmentRegion");
    // "en" stands in when the key is absent or its value yields no string.
    std::string development = region && region->asString() ? *region->asString() : "en";
    return findIn(path::join(resources, development + ".lproj"), file);
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Platform/System/FileEvents.h"

namespace sweepora {

// The Trash watcher of the earlier uninstaller: whenever the listing of the watched Trash folder
// changes, module 5 of the earlier table gets one category per application lying in it, with its
// leftovers. Events arrive on the stream's thread and are handled on the main queue; the class
// operations run on the calling thread.
class UninstallInfo {
public:
    static constexpr std::int64_t moduleIndex = 5;

    // Watches `trash` once started; empties the white list.
    explicit UninstallInfo(std::string trash);
    UninstallInfo(const UninstallInfo&) = delete;
    UninstallInfo& operator=(const UninstallInfo&) = delete;

    bool startWatchStream() { return eventStream_.start(); }
    void stopWatchStream() { eventStream_.stop(); }
    const std::string& trashPath() const { return trashPath_; }

    // The relative paths of the applications at any depth below `directroy`.
    static std::vector<std::string> applicationInDirectory(const std::string& directroy);

    // The listing seen last; main thread.
    static std::vector<std::string>& currentDirectory();
    // Application names that the check leaves out; main thread.
    static std::vector<std::string>& whiteList();

    // Runs the check when the folder's listing differs from the one seen last.
    static void eventWatcher(const std::string& path);
    // Module 5 becomes one category per application directly in `path` that the white list lacks.
    static void checkForNewApplicationBundlesInTrash(const std::string& path);
    // Every item at any depth, but nothing of a hidden top-level entry.
    static std::int64_t visibleItemsCountAtPath(const std::string& path);
    // The leftovers of the application `application` lying in the folder `path`.
    static std::set<std::string> matchesForApplication(const std::string& application, const std::string& path);
    // The visible entries directly in `atPath` named exactly `fileName`.
    static std::set<std::string> matchesForFileName(const std::string& fileName, const std::string& atPath);
    // The folders the leftovers are looked for in.
    static std::set<std::string> getLibraryPaths();

private:
    std::string trashPath_;
    platform::FileEvents eventStream_;
};

}  // namespace sweepora

#pragma once
#include <memory>
#include <set>
#include <string>

#include "Platform/System/FileEvents.h"

namespace sweepora {

// The Trash watcher: it records the applications in the user's Trash and keeps that record current
// from file-system events, delivered on the main queue, from its creation until stopWatchStream().
class FolderEventMonitor {
public:
    explicit FolderEventMonitor(std::string trash);

    void stopWatchStream() { stream_.stop(); }
    bool startWatchStream() { return stream_.start(); }
    bool isWatching() const { return stream_.isRunning(); }

    const std::string& trash() const { return record_->trash; }
    // Names of the application entries in the Trash (".app" bundles and ".desktop" entries).
    const std::set<std::string>& applications() const { return record_->applications; }

private:
    struct Record {
        std::string trash;
        std::set<std::string> applications;
        void refresh();
    };
    // Shared with the updates already queued when the monitor goes.
    std::shared_ptr<Record> record_;
    platform::FileEvents stream_;
};

}  // namespace sweepora

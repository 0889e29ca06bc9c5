#pragma once
#include <memory>
#include <set>
#include <string>

#include "Platform/System/FileEvents.h"

namespace sweepora {

// The Trash watcher: an application (a bundle or an AppImage) that arrives in the user's Trash
// folder raises the leftovers notification once per arrival and is recorded for its Clean action;
// one that leaves the Trash is forgotten, so emptying the Trash raises nothing. Applications already
// there when the watcher starts raise nothing. Events come from the platform's file events and are
// handled on the main queue; when the kernel dropped some, the folder is read again.
class FolderEventMonitor {
public:
    explicit FolderEventMonitor(std::string trash);

    void stopWatchStream() { stream_.stop(); }
    bool startWatchStream() { return stream_.start(); }
    bool isWatching() const { return stream_.isRunning(); }
    const std::string& trash() const { return record_->trash; }

    // Main thread only. The applications known to be in the Trash, by path.
    static std::set<std::string>& whiteList();
    // The applications announced since the notification's last Clean, by path; its Clean empties it.
    static std::set<std::string>& newAppList();

    // What the watcher does with an event for `path` in the Trash; main thread. A known application
    // stays known while it is there: forgotten at its next event, a mere change of its attributes
    // would announce it again. One that has gone is forgotten at once: kept, it would raise nothing
    // when trashed again; announced, it would offer leftovers of an application no longer there.
    static void checkAppWhetherInWhiteList(const std::string& path);
    // The applications directly in `directroy`: the Trash keeps every trashed item directly in its
    // files folder, and what lies deeper belongs to a trashed folder.
    static std::set<std::string> applicationInDirectory(const std::string& directroy);

private:
    struct Record {
        std::string trash;
        void rescan() const;
    };
    std::shared_ptr<Record> record_;
    platform::FileEvents stream_;
};

}  // namespace sweepora

#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// File-system events of one folder (inotify): entries created, deleted or moved in or out. The
// handler runs on the stream's own thread with the name of the entry; callers hop to the queue
// they need. A stream can be stopped and started again.
class FileEvents {
public:
    using Handler = std::function<void(const std::string& name)>;
    // The kernel dropped events (its queue overflowed): the folder is to be read again.
    using Overflow = std::function<void()>;

    FileEvents(std::string folder, Handler handler, Overflow overflow = {});
    ~FileEvents();
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    // False when the folder cannot be watched (missing, unreadable); nothing runs then.
    bool start();
    // Returns once the handler no longer runs.
    void stop();
    bool isRunning() const;
    const std::string& folder() const { return folder_; }

private:
    struct Stream;
    std::string folder_;
    Handler handler_;
    Overflow overflow_;
    std::unique_ptr<Stream> stream_;
};

}  // namespace platform

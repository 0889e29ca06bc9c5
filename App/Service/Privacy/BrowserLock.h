#pragma once
#include <memory>
#include <string>

namespace sweepora {

// The lock a browser holds on its profile while it runs. A running browser keeps its data in memory
// and writes it back, so nothing of a locked profile is ever written.
class BrowserLock {
public:
    enum class Family {
        Chromium,  // `folder` is the data folder holding the profiles and SingletonLock
        Firefox,   // `folder` is the profile folder holding .parentlock and lock
    };

    BrowserLock(Family family, std::string folder) : family_(family), folder_(std::move(folder)) {}

    // Whether a browser holds the profile now: Chromium's SingletonLock names a live process of this
    // host (a lock of another host is taken as held: its process cannot be judged from here);
    // Firefox's .parentlock is locked by another process, or its lock names a live process.
    bool held() const;

    const std::string& folder() const { return folder_; }

private:
    Family family_;
    std::string folder_;
};

using BrowserLockPtr = std::shared_ptr<const BrowserLock>;

}  // namespace sweepora

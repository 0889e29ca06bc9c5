#include "Platform/Imaging/ReadInProgress.h"

#include <QImageReader>
#include <QMimeDatabase>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "Platform/Imaging/ReadingGate.h"

namespace platform::imaging {
namespace {

struct Gate {
    std::mutex mutex;
    std::condition_variable idle;
    int reading = 0;
    bool closed = false;

    void close() {
        std::unique_lock guard(mutex);
        closed = true;
        idle.wait_for(guard, std::chrono::seconds(3), [this] { return reading == 0; });
    }
};

Gate& gate() {
    // Never destroyed: workers may still ask it after exit. Its wait is registered after Qt's image
    // and MIME tables are made, so it runs before they go.
    static Gate* shared = [] {
        (void)QImageReader::supportedImageFormats();
        (void)QMimeDatabase().mimeTypeForName("text/plain");
        auto* made = new Gate;
        std::atexit([] { gate().close(); });
        return made;
    }();
    return *shared;
}

bool enter() {
    Gate& shared = gate();
    std::lock_guard guard(shared.mutex);
    if (shared.closed) return false;
    ++shared.reading;
    return true;
}

}  // namespace

void prepareReads() { (void)gate(); }

ReadInProgress::ReadInProgress() : entered_(enter()) {}

ReadInProgress::~ReadInProgress() {
    if (!entered_) return;
    Gate& shared = gate();
    std::lock_guard guard(shared.mutex);
    --shared.reading;
    shared.idle.notify_all();
}

}  // namespace platform::imaging

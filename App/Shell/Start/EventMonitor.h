#pragma once
#include <functional>

#include "Platform/AppKit/Event.h"

namespace sweepora {

// A monitor of mouse and key events sent to other applications, installed from start() until stop()
// or the monitor's end. Where the desktop tells of no such events, the handler simply never runs.
class EventMonitor {
public:
    using Handler = std::function<void(const platform::Event* event)>;

    EventMonitor(unsigned long long mask, Handler handler) : mask_(mask), handler_(std::move(handler)) {}
    ~EventMonitor() { stop(); }
    EventMonitor(const EventMonitor&) = delete;
    EventMonitor& operator=(const EventMonitor&) = delete;

    void start();
    void stop();

private:
    unsigned long long mask_;
    Handler handler_;
    int token_ = 0;
};

}  // namespace sweepora

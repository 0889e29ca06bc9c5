#include "App/Shell/Start/EventMonitor.h"

#include "Platform/AppKit/Application.h"

namespace sweepora {

void EventMonitor::start() {
    if (token_ != 0) return;
    token_ = platform::Application::shared().addGlobalMonitor(
        mask_, [this](const platform::Event& event) { handler_(&event); });
}

void EventMonitor::stop() {
    if (token_ == 0) return;
    platform::Application::shared().removeMonitor(token_);
    token_ = 0;
}

}  // namespace sweepora

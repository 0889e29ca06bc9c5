/*
 * Tracks windows, the key and main roles, the application-wide appearance and global event
 * monitors, and passes lifecycle events to the delegate. Windows are held weakly, so their owners
 * keep them alive; windows() locks the survivors for the appearance broadcast, the choice of a
 * successor and reopen(). Both roles change hands through handOver().
 */
#include "Platform/AppKit/Application.h"

#include <algorithm>

#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace platform {

Application& Application::shared() {
    static Application app;
    return app;
}

Application::~Application() {
    // What the delegate and the menus hold may still call on the application as it goes (an event
    // monitor removes itself), so it goes while every member is still here.
    mainMenu_.reset();
    // Left to implicit destruction, monitors_ would die before delegate_, as members go in reverse
    // order of declaration, and a late removeMonitor() would touch a dead map.
    delegate_.reset();
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> out;
    for (const auto& weak : windows_)
        if (auto w = weak.lock()) out.push_back(w);
    return out;
}

void Application::registerWindow(const std::shared_ptr<Window>& window) {
    // Keeps dead entries from piling up; until the next registration windows() just skips them.
    std::erase_if(windows_, [](const auto& weak) { return weak.expired(); });
    windows_.push_back(window);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    handOver(keyWindow_, window, &WindowDelegate::windowDidResignKey, &WindowDelegate::windowDidBecomeKey,
             Window::didBecomeKeyNotification);
}

void Application::setMainWindow(const std::shared_ptr<Window>& window) {
    handOver(mainWindow_, window, &WindowDelegate::windowDidResignMain, &WindowDelegate::windowDidBecomeMain,
             Window::didBecomeMainNotification);
}

void Application::handOver(std::weak_ptr<Window>& role, const std::shared_ptr<Window>& window,
                           void (WindowDelegate::*resigned)(Window&), void (WindowDelegate::*became)(Window&),
                           const char* notification) {
    const auto old = role.lock();
    if (old == window) return;
    // Set before the callbacks, so a delegate that asks for the key or main window already sees
    // the new holder, while `old` keeps the resigning window alive through its own callback.
    role = window;
    if (old && old->delegate()) (old->delegate().get()->*resigned)(*old);
    if (window && window->delegate()) (window->delegate().get()->*became)(*window);
    if (window) NotificationCenter::defaultCenter().post(notification, window.get());
}

void Application::windowDidOrderOut(Window& window) {
    // The front-most visible window that is left takes over.
    std::shared_ptr<Window> next;
    // There is no break, so the last visible window in registration order wins: with A, B and C
    // visible and C going out, B follows. With none left, `next` stays null and the roles are
    // cleared.
    for (const auto& w : windows())
        if (w.get() != &window && w->isVisible()) next = w;
    if (keyWindow().get() == &window) setKeyWindow(next);
    if (mainWindow().get() == &window) setMainWindow(next);
}

void Application::setAppearance(std::optional<Appearance> appearance) {
    appearance_ = std::move(appearance);
    effectiveAppearanceMayHaveChanged();
}

void Application::effectiveAppearanceMayHaveChanged() {
    for (const auto& w : windows()) w->effectiveAppearanceMayHaveChanged();
}

void Application::finishLaunching() {
    if (delegate_) delegate_->applicationDidFinishLaunching();
}

bool Application::reopen() {
    const auto all = windows();
    const bool visible = std::any_of(all.begin(), all.end(), [](const auto& w) { return w->isVisible(); });
    return delegate_ ? delegate_->applicationShouldHandleReopen(visible) : true;
}

void Application::terminate() {
    if (delegate_) delegate_->applicationWillTerminate();
    if (terminateHandler_) terminateHandler_();
}

int Application::addGlobalMonitor(unsigned long long mask, std::function<void(const Event&)> handler) {
    const int token = nextMonitor_++;
    monitors_[token] = {mask, std::move(handler)};
    return token;
}

void Application::removeMonitor(int token) { monitors_.erase(token); }

void Application::deliverGlobalEvent(const Event& event) {
    // Iterates a copy, so a handler may add or remove monitors; one removed during delivery still
    // gets this event.
    const auto snapshot = monitors_;
    for (const auto& [token, monitor] : snapshot)
        if (monitor.first & eventMask(event.type)) monitor.second(event);
}

void Application::reset() {
    // No delegate hears that a role was lost. The terminate handler and the token counter survive,
    // so old tokens are not handed out again.
    windows_.clear();
    keyWindow_.reset();
    mainWindow_.reset();
    appearance_.reset();
    mainMenu_.reset();
    delegate_.reset();
    monitors_.clear();
}

}  // namespace platform

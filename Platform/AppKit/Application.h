#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Event.h"

namespace platform {

class Menu;
class Window;
class WindowDelegate;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching() {}
    virtual void applicationWillTerminate() {}
    virtual std::shared_ptr<Menu> applicationDockMenu() { return nullptr; }
    virtual bool applicationShouldHandleReopen(bool /*hasVisibleWindows*/) { return true; }
    virtual void openFiles(const std::vector<std::string>& /*paths*/) {}
};

constexpr unsigned long long eventMask(EventType type) { return 1ull << static_cast<unsigned>(type); }

// The process's application object: its windows, key and main window, appearance, menus,
// delegate and global event monitors.
class Application {
public:
    static Application& shared();
    ~Application();

    // Windows that are alive, in creation order.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    std::shared_ptr<Window> mainWindow() const { return mainWindow_.lock(); }
    void registerWindow(const std::shared_ptr<Window>& window);
    void setKeyWindow(const std::shared_ptr<Window>& window);
    void setMainWindow(const std::shared_ptr<Window>& window);
    void windowDidOrderOut(Window& window);

    std::optional<Appearance> appearance() const { return appearance_; }
    void setAppearance(std::optional<Appearance> appearance);
    Appearance effectiveAppearance() const { return appearance_ ? *appearance_ : Appearance::system(); }
    // Tells every window to re-check its effective appearance.
    void effectiveAppearanceMayHaveChanged();

    std::shared_ptr<Menu> mainMenu() const { return mainMenu_; }
    void setMainMenu(std::shared_ptr<Menu> menu) { mainMenu_ = std::move(menu); }
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    void finishLaunching();
    // The Dock icon was clicked: asks the delegate, passing whether a window is visible.
    bool reopen();
    void terminate();
    // Runs on terminate() after the delegate heard of it (the backend quits its loop).
    void setTerminateHandler(std::function<void()> handler) { terminateHandler_ = std::move(handler); }

    // Monitors of events sent to other applications; the backend (or a test) delivers them.
    int addGlobalMonitor(unsigned long long mask, std::function<void(const Event&)> handler);
    void removeMonitor(int token);
    void deliverGlobalEvent(const Event& event);

    // Forgets windows, menus and the delegate (tests start clean).
    void reset();

private:
    // Gives the key or main `role` to `window`: the old holder's delegate hears it resigned, the new
    // one's that it became it, then the notification goes out.
    static void handOver(std::weak_ptr<Window>& role, const std::shared_ptr<Window>& window,
                         void (WindowDelegate::*resigned)(Window&), void (WindowDelegate::*became)(Window&),
                         const char* notification);
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    std::weak_ptr<Window> mainWindow_;
    std::optional<Appearance> appearance_;
    std::shared_ptr<Menu> mainMenu_;
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::function<void()> terminateHandler_;
    std::map<int, std::pair<unsigned long long, std::function<void(const Event&)>>> monitors_;
    int nextMonitor_ = 1;
};

}  // namespace platform

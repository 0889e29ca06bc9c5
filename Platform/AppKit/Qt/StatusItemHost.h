#pragma once
#include <QMenu>
#include <QSystemTrayIcon>
#include <map>
#include <memory>
#include <string>

namespace platform {

class Image;
class StatusItem;

// A status item as a system tray icon: the button's image and tool tip, its action on a click
// (a click shows the item's menu instead when it has one), and as context menu the item's menu
// or else the application's dock menu. Keeps the item's window where the icon is on the screen.
class StatusItemHost {
public:
    explicit StatusItemHost(const std::shared_ptr<StatusItem>& item);
    std::shared_ptr<StatusItem> item() const { return item_.lock(); }
    QSystemTrayIcon& tray() { return tray_; }
    QMenu& contextMenu() { return menu_; }
    // Takes the image, tool tip, visibility, menu and position of the item.
    void sync();

    // Every status item of the system status bar gets a host while attached, where the desktop has
    // a tray; where it has none the items stay model objects and the log says so once.
    static void attach();
    static void detach();
    static void syncAll();
    static StatusItemHost* hostFor(const StatusItem& item);

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void refreshMenu();
    void placeItemWindow(bool clicked);

    std::weak_ptr<StatusItem> item_;
    QMenu menu_;
    QSystemTrayIcon tray_;
    std::shared_ptr<Image> shownImage_;
    std::string menuSignature_;
};

}  // namespace platform

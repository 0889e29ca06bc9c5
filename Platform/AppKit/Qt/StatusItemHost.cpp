/*
 * Mirrors status items into tray icons. One map holds a host per item: attaching fills it and then
 * follows the status bar through an observer, detaching undoes both. A host holds its item weakly,
 * so its methods look the item up afresh and must cope with its being gone. Syncing pushes the
 * item's state to Qt, while clicks and menu openings come back through signals connected in the
 * constructor.
 */
#include "Platform/AppKit/Qt/StatusItemHost.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include "Platform/AppKit/Application.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Qt/QtConversions.h"
#include "Platform/AppKit/Qt/QtGraphicsContext.h"
#include "Platform/AppKit/Qt/QtMenus.h"
#include "Platform/AppKit/StatusItem.h"
#include "Platform/AppKit/Window.h"
#include "Platform/System/SystemLog.h"

namespace platform {

namespace {

// Outlives the other static objects, as the application does: tray icons cannot be destroyed after Qt.
std::map<const StatusItem*, std::unique_ptr<StatusItemHost>>& hosts() {
    static auto* all = new std::map<const StatusItem*, std::unique_ptr<StatusItemHost>>;
    return *all;
}

QIcon iconOf(const Image& image, double side) {
    const Size size = image.size();
    // Each dimension falls back to `side` by itself when the image gives none; fractions are cut
    // off.
    QPixmap pixmap(int(size.width > 0 ? size.width : side), int(size.height > 0 ? size.height : side));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QtGraphicsContext::drawImageInDevice(painter, image, QRectF(pixmap.rect()), 1);
    return QIcon(pixmap);
}

void addHost(const std::shared_ptr<StatusItem>& item) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        static bool told = false;
        if (!told) SWEEPORA_SYSLOG(notice, "This desktop has no system tray: status items show no icon");
        told = true;
        return;
    }
    // An item added twice keeps one host, the newer.
    hosts()[item.get()] = std::make_unique<StatusItemHost>(item);
}

}  // namespace

StatusItemHost::StatusItemHost(const std::shared_ptr<StatusItem>& item) : item_(item) {
    // The tray does not own the menu; `menu_` is declared before `tray_` and so outlives it.
    tray_.setContextMenu(&menu_);
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { refreshMenu(); });
    QObject::connect(&tray_, &QSystemTrayIcon::activated, &tray_,
                     [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    sync();
}

void StatusItemHost::sync() {
    const auto item = this->item();
    if (!item) return;
    const auto button = item->button();
    const auto image = button ? button->image() : nullptr;
    // Compared by pointer, so the icon is drawn again only for a different image object.
    if (image != shownImage_) {
        shownImage_ = image;
        tray_.setIcon(image ? iconOf(*image, StatusBar::system().thickness()) : QIcon());
    }
    if (button) tray_.setToolTip(QString::fromStdString(button->toolTip));
    refreshMenu();
    tray_.setVisible(item->isVisible);
    placeItemWindow(false);
}

void StatusItemHost::refreshMenu() {
    const auto item = this->item();
    const auto delegate = Application::shared().delegate();
    const auto menu = item && item->menu ? item->menu : delegate ? delegate->applicationDockMenu() : nullptr;
    const std::string signature = menu ? QtMenus::signature(*menu) : std::string();
    // An empty menu is filled even when the signatures match, as on the first call, when both may
    // be empty.
    if (signature == menuSignature_ && !menu_.actions().isEmpty()) return;
    menuSignature_ = signature;
    if (menu) QtMenus::fill(menu_, *menu);
    else menu_.clear();
}

void StatusItemHost::placeItemWindow(bool clicked) {
    const auto item = this->item();
    const auto window = item ? item->window() : nullptr;
    if (!window) return;
    QRect where = tray_.geometry();
    // Trays that do not tell where the icon is: when clicked, it is under the pointer.
    if (where.isEmpty()) {
        if (!clicked) return;
        // Centres a square on the pointer: a side of 24 starts 12 pixels left of it and 12 above.
        const int side = int(StatusBar::system().thickness());
        where = QRect(QCursor::pos() - QPoint(side / 2, side / 2), QSize(side, side));
    }
    const Rect frame = fromQtScreen(where);
    if (frame == window->frame()) return;
    window->setFrame(frame);
    // The button fills the window, so its frame starts at zero rather than at the screen position.
    if (const auto button = item->button()) button->setFrame({0, 0, frame.size.width, frame.size.height});
}

void StatusItemHost::activated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger) return;
    const auto item = this->item();
    if (!item) return;
    // Comes before the menu or the button's action, so that either finds the window already moved
    // to the icon.
    placeItemWindow(true);
    // Only the item's own menu opens here; with the dock menu as fallback, a click still goes to
    // the button.
    if (item->menu) {
        refreshMenu();
        menu_.popup(QCursor::pos());
    } else if (const auto button = item->button()) {
        button->performClick();
    }
}

void StatusItemHost::attach() {
    auto& bar = StatusBar::system();
    for (const auto& item : bar.items()) addHost(item);
    bar.setObserver([](const std::shared_ptr<StatusItem>& item, bool added) {
        if (added) addHost(item);
        else hosts().erase(item.get());
    });
}

void StatusItemHost::detach() {
    // The observer goes first, so no host can be added once the map is cleared. Clearing destroys
    // the tray icons, which the map itself, never freed, would not do at exit.
    StatusBar::system().setObserver(nullptr);
    hosts().clear();
}

void StatusItemHost::syncAll() {
    for (const auto& [item, host] : hosts()) host->sync();
}

// Looks up by address; null when the item has no host, as on a desktop without a tray.
StatusItemHost* StatusItemHost::hostFor(const StatusItem& item) {
    const auto it = hosts().find(&item);
    return it == hosts().end() ? nullptr : it->second.get();
}

}  // namespace platform

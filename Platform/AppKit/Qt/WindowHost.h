#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/AppKit/Qt/PaintExtents.h"
#include "Platform/AppKit/RenderInvalidation.h"

class QMenuBar;

namespace platform {

class Window;

// The Qt widget that shows one window: paints it and turns Qt's input into the window's events.
// A titled window shows the application's main menu in a menu bar above its content; the content
// area is the window's frame, placed on the screen where the frame says.
class WindowHost : public QWidget {
public:
    explicit WindowHost(const std::shared_ptr<Window>& window);
    std::shared_ptr<Window> window() const { return window_.lock(); }
    // Takes the window's title, frame, level and flags, and the main menu.
    void sync();
    // Rebuilds the menu bar when the main menu changed since it was built.
    void refreshMenuBar();
    // Null when the window shows no menu bar.
    QMenuBar* menuBar() const { return menuBar_; }
    // Repaints where the marked views and layers were and are now (all of it when `marks` says so).
    void repaintChanged(const RenderInvalidation::Marks& marks);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void sendMouse(QMouseEvent* event, int type, int clickCount);
    void sendKey(QKeyEvent* event, bool down);
    int menuBarHeight() const;
    QRect contentGeometry() const;
    std::weak_ptr<Window> window_;
    bool syncing_ = false;
    QMenuBar* menuBar_ = nullptr;
    std::string menuSignature_;
    // Where the views and layers are as the last repaint asked for them.
    PaintExtents shown_;
    std::uint64_t shownGeneration_ = 0;
};

}  // namespace platform

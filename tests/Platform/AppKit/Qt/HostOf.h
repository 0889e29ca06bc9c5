#pragma once
#include <QApplication>

#include "Platform/AppKit/Qt/WindowHost.h"
#include "Platform/AppKit/Window.h"

namespace platform::qttest {

// The Qt window that shows `window`; null while it has none.
inline WindowHost* hostOf(const Window& window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* host = dynamic_cast<WindowHost*>(widget); host && host->window().get() == &window) return host;
    return nullptr;
}

}  // namespace platform::qttest

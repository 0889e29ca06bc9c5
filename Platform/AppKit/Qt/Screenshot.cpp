/*
 * Renders the window into an image in memory, then encodes it as PNG; the application must exist
 * before Qt is asked to paint.
 */
#include "Platform/AppKit/Qt/Screenshot.h"

#include <QImage>

#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Renderer.h"
#include "Platform/AppKit/Window.h"

namespace platform {

bool renderWindowToPNG(Window& window, const std::string& path) {
    QtBackend::ensureApplication();
    const QImage image = Renderer::renderWindow(window, Renderer::Moment::end);
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform

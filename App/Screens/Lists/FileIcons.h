#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Model/ImageRef.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {
class Image;
class ImageView;
}  // namespace platform

namespace sweepora {

// The pictures rows and drop areas show for items: the icon the desktop gives a file, looked up on a
// background queue (an item's own icon file is decoded in a picture decoder, which may take long),
// never on the main thread. Main thread.
namespace FileIcons {

// The icon of `path` when it is known already; otherwise null, and `ready` is called
// once on the main queue with the icon (null when there is none), looked up on a background queue.
// A known icon is not looked at again until clear().
std::shared_ptr<platform::Image> request(const std::string& path, platform::Size size,
                                         std::function<void(std::shared_ptr<platform::Image>)> ready);

// For a row's or a drop area's picture: what `ref` names into `view`, a file's icon through request():
// the bundle's image named `fallback` (the item's kind) until it is found, then the icon, unless the
// view shows another picture by then (another row's, another item's, or its contents).
void showIn(const std::shared_ptr<platform::ImageView>& view, const std::optional<ImageRef>& ref,
            const std::string& fallback);

// For a drop area's picture: the icon of the item at `path` from the "file icons" queue, the generic
// picture of its kind ("Folder" or "File") until it is found.
void showIconOf(const std::shared_ptr<platform::ImageView>& view, const std::string& path);

void clear();

}  // namespace FileIcons

}  // namespace sweepora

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

// The pictures rows and drop areas show for items: the icon the desktop gives a file, kept per path
// and size until the file changes, so a table's redraw only looks at the file's date. Main thread.
namespace FileIcons {

// The icon of the item at `path` shown at `size` points; null when it has none (the caller keeps
// its own picture).
std::shared_ptr<platform::Image> of(const std::string& path, platform::Size size);

// The icon of the item at `path`, else the bundle's image named `fallback`.
std::shared_ptr<platform::Image> of(const std::string& path, platform::Size size, const std::string& fallback);

// For long lists: the icon of `path` when it is known already; otherwise null, and `ready` is called
// once on the main queue with the icon (null when there is none), looked up on a background queue.
// A known icon is not looked at again until clear().
std::shared_ptr<platform::Image> request(const std::string& path, platform::Size size,
                                         std::function<void(std::shared_ptr<platform::Image>)> ready);

// The picture `ref` names: the bundle's image of its name, else the icon of its file; null when
// neither gives one.
std::shared_ptr<platform::Image> resolve(const ImageRef& ref, platform::Size size);

// For a list row's picture: what `ref` names into `view`, a file's icon through request() (never
// read on the main thread): the bundle's image named `fallback` until it is found, then the icon,
// unless the view shows another row's picture by then.
void showIn(const std::shared_ptr<platform::ImageView>& view, const std::optional<ImageRef>& ref,
            const std::string& fallback);

void clear();

}  // namespace FileIcons

}  // namespace sweepora

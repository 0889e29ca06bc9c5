#include "App/Screens/Lists/FileIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Imaging/FileIcon.h"

namespace sweepora::FileIcons {

namespace {

// Icons are drawn from pixels at twice their size in points, sharp on a high-density display.
constexpr double pixelsPerPoint = 2;

using Key = std::pair<std::string, int>;  // path, side in pixels
using Ready = std::function<void(std::shared_ptr<platform::Image>)>;

// Icons asked for through request(): known ones (null: none), and who waits for the others.
struct Requested {
    std::map<Key, std::shared_ptr<platform::Image>> known;
    std::map<Key, std::vector<Ready>> waiting;
};

Requested& requested() {
    static Requested shared;
    return shared;
}

platform::DispatchQueue& lookups() {
    static platform::DispatchQueue queue = platform::DispatchQueue::serial("file icons", platform::QoS::userInitiated);
    return queue;
}

int sideOf(platform::Size size) {
    return std::max(1, static_cast<int>(std::lround(std::max(size.width, size.height) * pixelsPerPoint)));
}

// An icon shown at the size asked for, `side` pixels for its longer edge, whatever its own: a small
// icon file stands as large as the picture it replaces.
std::shared_ptr<platform::Image> imageOf(std::optional<platform::RGBAImage> pixels, int side) {
    if (!pixels || pixels->width < 1 || pixels->height < 1) return nullptr;
    const double points = side / pixelsPerPoint, longer = std::max(pixels->width, pixels->height);
    return platform::Image::withPixels({points * pixels->width / longer, points * pixels->height / longer},
                                       pixels->width, pixels->height, std::move(pixels->pixels));
}

}  // namespace

std::shared_ptr<platform::Image> request(const std::string& path, platform::Size size, Ready ready) {
    const Key key{path, sideOf(size)};
    auto& shared = requested();
    if (const auto found = shared.known.find(key); found != shared.known.end()) return found->second;
    auto& waiters = shared.waiting[key];
    waiters.push_back(std::move(ready));
    if (waiters.size() > 1) return nullptr;
    lookups().async([key] {
        auto pixels = platform::FileIcon::forPath(key.first, key.second);
        platform::DispatchQueue::main().async([key, pixels = std::move(pixels)]() mutable {
            auto image = imageOf(std::move(pixels), key.second);
            auto& shared = requested();
            shared.known[key] = image;
            auto waiters = std::move(shared.waiting[key]);
            shared.waiting.erase(key);
            for (auto& waiter : waiters) waiter(image);
        });
    });
    return nullptr;
}

namespace {

// `placeholder` into `view` (a picture of this call's own, so a reused view that shows another
// item's by now is told apart), then the icon of `path` once it is found, unless the view shows
// another picture by then.
void showLookedUp(const std::shared_ptr<platform::ImageView>& view, const std::string& path,
                  const std::shared_ptr<platform::Image>& placeholder) {
    const std::weak_ptr<platform::ImageView> weak = view;
    const auto known = request(path, view->frame().size, [weak, placeholder](auto found) {
        const auto shown = weak.lock();
        if (found && shown && shown->image() == placeholder) shown->setImage(found);
    });
    view->setImage(known ? known : placeholder);
}

// `named` as a picture of its own, or an empty one of the view's size where there is none.
std::shared_ptr<platform::Image> placeholderFrom(const std::shared_ptr<platform::Image>& named,
                                                 const std::shared_ptr<platform::ImageView>& view) {
    return named ? std::make_shared<platform::Image>(*named)
                 : platform::Image::withDrawing(view->frame().size, [](auto&, auto) {});
}

}  // namespace

void showIn(const std::shared_ptr<platform::ImageView>& view, const std::optional<ImageRef>& ref,
            const std::string& fallback) {
    if (ref && !ref->name.empty())
        if (auto image = platform::Image::named(std::string(ref->name))) return view->setImage(image);
    const auto named = platform::Image::named(fallback);
    if (!ref || ref->iconOfFile.empty()) return view->setImage(named);
    showLookedUp(view, std::string(ref->iconOfFile), placeholderFrom(named, view));
}

void showIconOf(const std::shared_ptr<platform::ImageView>& view, const std::string& path) {
    const auto kind = platform::Image::named(platform::FileManager::isDirectory(path) ? "Folder" : "File");
    auto placeholder = placeholderFrom(kind, view);
    // As large as the icon will be: the icon takes the view's whole side.
    const double side = std::min(view->frame().width(), view->frame().height());
    placeholder->setSize({side, side});
    showLookedUp(view, path, placeholder);
}

void clear() {
    requested().known.clear();
}

}  // namespace sweepora::FileIcons

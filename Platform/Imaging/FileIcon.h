#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Imaging/RGBAImage.h"

namespace platform {

// The icon the desktop shows for an item: an application bundle's own icon (its CFBundleIconFile in
// Contents/Resources), a desktop entry's Icon= (and that of an AppImage with an entry beside it), the
// icon theme's folder icon for a folder, and the theme icon of its MIME type for any other file.
// An item's own SVG icon is drawn by the renderer (FilePreview::drawnPicture) and its other icon
// files decoded in a picture decoder, as ImageReader's pictures are; the theme's are read here.
// Safe on any thread; results are kept by path, size and modification time.
class FileIcon {
public:
    // Icon files bigger than this are never read.
    static constexpr std::uintmax_t maxIconFileBytes = 4u << 20;

    // The icon of the item at `path` fitted in `pixelSize` x `pixelSize` pixels, its aspect kept;
    // none when nothing is at the path or no icon was found (the caller keeps its own picture).
    static std::optional<RGBAImage> forPath(const std::string& path, int pixelSize);

    // Where themed icons are looked up: folders holding icon themes, in order (tests); empty: the
    // XDG data folders' "icons" and /usr/share/pixmaps.
    static void setThemeFolders(std::optional<std::string> folders);
    static void clearCache();
};

}  // namespace platform

#include "Platform/Imaging/FileIcon.h"

#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PlistValue.h"
#include "Platform/Imaging/Decoders.h"
#include "Platform/Imaging/DrawnPicture.h"
#include "Platform/Imaging/FilePreview.h"
#include "Platform/Imaging/ReadInProgress.h"
#include "Platform/Imaging/RegularFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Where an icon file is from: the desktop's icon themes, or an item's own (a bundle's, an entry's),
// which anyone may have made: its vector pictures are drawn in the renderer, its others decoded in
// one of the picture decoders, never in this process.
enum class IconSource { theme, item };

// The picture in the icon file at `path`: of the images it holds (an ICNS holds several sizes), the
// smallest at least `size` wide, else the largest. None for a file too big to be an icon.
std::optional<RGBAImage> readIconFile(const std::string& path, int size, IconSource source) {
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    if (static_cast<std::uintmax_t>(file.size()) > FileIcon::maxIconFileBytes) return std::nullopt;
    QImageReader reader(&file);
    reader.setAllocationLimit(64);
    const bool drawn = imaging::drawsUnbounded(reader);
    if (source == IconSource::item) {
        if (drawn) return FilePreview::drawnPicture(path, size, size, FilePreview::Fit::enlarged);
        auto images = imaging::decodeInDecoder(file.handle(),
                                               {imaging::DecodeRequest::Road::icon, {{size, size}}, reader.format()});
        if (!images) return std::nullopt;
        return std::move(images->front());
    }
    if (drawn) reader.setScaledSize(reader.size().scaled(size, size, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return imaging::fittedIn(image, size);
}

// The lock, the theme override and the cache are never destroyed: a read on a worker may still use
// them while the process exits (the exit gate waits for it after they would be gone).
std::mutex& lock() {
    static auto* shared = new std::mutex;
    return *shared;
}

std::optional<std::string>& themeFolderOverride() {
    static auto* folders = new std::optional<std::string>;
    return *folders;
}

std::vector<fs::path> themeFolders() {
    std::vector<fs::path> folders;
    std::string list;
    {
        std::lock_guard guard(lock());
        if (themeFolderOverride()) list = *themeFolderOverride();
    }
    if (list.empty()) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (dataHome && *dataHome)
            list = std::string(dataHome) + "/icons";
        else if (home && *home)
            list = std::string(home) + "/.local/share/icons";
        const char* dataDirs = std::getenv("XDG_DATA_DIRS");
        std::stringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty()) list += ":" + dir + "/icons";
        list += ":/usr/share/pixmaps";
    }
    std::stringstream parts(list);
    for (std::string part; std::getline(parts, part, ':');)
        if (!part.empty()) folders.emplace_back(part);
    return folders;
}

// The pixel size of a theme's size folder ("48x48", "48x48@2"), 0 for any other.
int folderSize(const std::string& name) {
    const auto cross = name.find('x');
    if (cross == std::string::npos || cross == 0) return 0;
    const int size = std::atoi(name.c_str());
    return name.compare(cross + 1, std::to_string(size).size(), std::to_string(size)) == 0 ? size : 0;
}

// The file of the theme icon `name` nearest `size`: of the sized PNGs the smallest at least that
// big, else a scalable SVG, else the largest PNG; in the Adwaita theme first, then hicolor, then
// a flat pixmaps folder.
std::optional<std::string> themeIconFile(const std::string& name, int size) {
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    std::error_code error;
    for (const char* theme : {"Adwaita", "hicolor"}) {
        for (const auto& base : themeFolders()) {
            const fs::path root = base / theme;
            std::optional<std::pair<int, fs::path>> larger, smaller;
            std::optional<fs::path> scalable;
            for (const auto& sized : fs::directory_iterator(root, error)) {
                const std::string folder = sized.path().filename().string();
                const int pixels = folder == "scalable" ? -1 : folderSize(folder);
                if (pixels == 0) continue;
                for (const auto& category : fs::directory_iterator(sized.path(), error)) {
                    const fs::path file = category.path() / (name + (pixels < 0 ? ".svg" : ".png"));
                    if (!fs::is_regular_file(file, error)) continue;
                    if (pixels < 0)
                        scalable = file;
                    else if (pixels >= size && (!larger || pixels < larger->first))
                        larger.emplace(pixels, file);
                    else if (pixels < size && (!smaller || pixels > smaller->first))
                        smaller.emplace(pixels, file);
                }
            }
            if (larger) return larger->second.string();
            if (scalable) return scalable->string();
            if (smaller) return smaller->second.string();
        }
    }
    for (const auto& base : themeFolders())
        for (const char* extension : {".png", ".svg"})
            if (fs::is_regular_file(base / (name + extension), error)) return (base / (name + extension)).string();
    return std::nullopt;
}

std::optional<RGBAImage> themeIcon(const std::string& name, int size) {
    const auto file = themeIconFile(name, size);
    return file ? readIconFile(*file, size, IconSource::theme) : std::nullopt;
}

// The Icon= of a desktop entry's [Desktop Entry] group; empty when it has none.
std::string desktopEntryIcon(const fs::path& entry) {
    constexpr std::size_t largestEntry = 1u << 20;
    const std::optional<std::string> text = FileManager::contentsOfFile(entry, largestEntry + 1);
    if (!text || text->size() > largestEntry) return {};
    std::istringstream in(*text);
    bool inGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '[')
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.rfind("Icon=", 0) == 0)
            return line.substr(5);
    }
    return {};
}

std::optional<RGBAImage> iconNamed(const std::string& icon, const fs::path& besides, int size) {
    if (icon.empty()) return std::nullopt;
    if (fs::path(icon).is_absolute()) return readIconFile(icon, size, IconSource::item);
    if (auto themed = themeIcon(icon, size)) return themed;
    // An AppImage's entry often names a picture shipped beside it.
    for (const char* extension : {".png", ".svg"}) {
        const fs::path local = besides / (icon + extension);
        if (auto image = readIconFile(local.string(), size, IconSource::item)) return image;
    }
    return std::nullopt;
}

// An AppImage's desktop entry: the one of its own name beside it. The image itself is never run
// or mounted.
std::optional<RGBAImage> appImageIcon(const fs::path& image, int size) {
    fs::path entry = image;
    entry.replace_extension(".desktop");
    return iconNamed(desktopEntryIcon(entry), image.parent_path(), size);
}

bool hasExtension(const fs::path& path, const char* extension) {
    std::string found = path.extension().string();
    std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return std::tolower(c); });
    return found == extension;
}

// The bundle's CFBundleIconFile in Contents/Resources: a plain file name, ".icns" added when it has
// no extension. A name that would reach outside Resources is refused.
std::optional<RGBAImage> bundleIcon(const fs::path& bundle, int size) {
    const Bundle info(bundle.string());
    const PlistValue* value = info.objectForInfoDictionaryKey("CFBundleIconFile");
    const auto name = value ? value->asString() : std::nullopt;
    if (!name || name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..")
        return std::nullopt;
    fs::path file = bundle / "Contents" / "Resources" / *name;
    if (!file.has_extension()) file += ".icns";
    return readIconFile(file.string(), size, IconSource::item);
}

std::optional<RGBAImage> lookUp(const fs::path& path, const fs::file_status& status, int size) {
    std::error_code error;
    if (fs::is_directory(status)) {
        if (hasExtension(path, ".app") && fs::is_regular_file(path / "Contents" / "Info.plist", error))
            if (auto icon = bundleIcon(path, size)) return icon;
        return themeIcon("folder", size);
    }
    if (hasExtension(path, ".desktop")) {
        if (auto icon = iconNamed(desktopEntryIcon(path), path.parent_path(), size)) return icon;
    } else if (hasExtension(path, ".appimage")) {
        if (auto icon = appImageIcon(path, size)) return icon;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path.string()));
    if (auto icon = themeIcon(type.iconName().toStdString(), size)) return icon;
    return themeIcon(type.genericIconName().toStdString(), size);
}

struct Cached {
    fs::file_time_type modified;
    std::optional<RGBAImage> icon;
};

std::map<std::pair<std::string, int>, Cached>& cache() {
    static auto* shared = new std::map<std::pair<std::string, int>, Cached>;
    return *shared;
}

}  // namespace

std::optional<RGBAImage> FileIcon::forPath(const std::string& path, int pixelSize) {
    const imaging::ReadInProgress reading;
    if (!reading) return std::nullopt;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status) || pixelSize < 1) return std::nullopt;
    const auto modified = fs::last_write_time(path, error);
    const auto key = std::pair(path, pixelSize);
    {
        std::lock_guard guard(lock());
        const auto found = cache().find(key);
        if (found != cache().end() && found->second.modified == modified) return found->second.icon;
    }
    auto icon = lookUp(path, status, pixelSize);
    std::lock_guard guard(lock());
    if (cache().size() >= 1024) cache().clear();
    cache()[key] = {modified, icon};
    return icon;
}

void FileIcon::setThemeFolders(std::optional<std::string> folders) {
    std::lock_guard guard(lock());
    themeFolderOverride() = std::move(folders);
    cache().clear();
}

void FileIcon::clearCache() {
    std::lock_guard guard(lock());
    cache().clear();
}

}  // namespace platform

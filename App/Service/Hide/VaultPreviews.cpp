#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include "App/Service/Hide/HideService.h"
#include "App/Service/Hide/VaultKeys.h"
#include "App/Service/Hide/VaultSteps.h"
#include "Platform/Foundation/FileDescriptor.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"
#include "Platform/System/HeldFolder.h"
#include "Platform/System/SealedFiles.h"

namespace sweepora {
namespace {

using platform::FileDescriptor;
using platform::SealedFiles;

constexpr const char* previewPrefix = "tempHideFile-";

// A preview this process wrote, to be removed where it was written: the folder it was written into
// stays open for it, whatever was moved or put in that folder's place or the vault's since. One per
// entry's sealed file, so that previewing it again neither writes another clear copy nor keeps
// another descriptor.
struct Written {
    std::shared_ptr<const FileDescriptor> folder;
    std::string name;
    platform::FileIdentity identity;
    std::string source;                      // the sealed file, as the list names it
    platform::FileIdentity sourceIdentity;   // its version previewed
};

struct Previews {
    std::mutex mutex;
    std::vector<Written> written;
};

Previews& previews() {
    static Previews state;
    return state;
}

const char* notAFolder =
    "Something that is not a folder stands where the vault's Preview folder belongs (a file, a FIFO, a socket or a "
    "device), so no preview was made. Move it away and try again.";

// The preview folder in the vault folder the step holds, entered through no link: a link in its
// place is removed as a link, and the folder is made (0700) when `make`. Only a folder of ours;
// `inTheWay` when something else stands at its name.
FileDescriptor openPreviewFolder(bool make, bool* inTheWay = nullptr) {
    const int vault = vault::heldFolder();
    if (vault < 0) return FileDescriptor();
    const auto name = platform::path::lastComponent(HideService::previewFolder());
    const auto open = [&] {
        return FileDescriptor(::openat(vault, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    };
    auto folder = open();
    struct stat st;
    if (!folder.isOpen() && (errno == ELOOP || errno == ENOTDIR) &&
        ::fstatat(vault, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        (void)::unlinkat(vault, name.c_str(), 0);
    if (!folder.isOpen() && make && ::mkdirat(vault, name.c_str(), 0700) == 0) folder = open();
    if (inTheWay && !folder.isOpen())
        *inTheWay = ::fstatat(vault, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode);
    if (!folder.isOpen() || ::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid()) return FileDescriptor();
    return folder;
}

// Whether `name` is one the previews are written under: "tempHideFile-<digits>[.<extension>]".
bool isPreviewName(const std::string& name) {
    if (!name.starts_with(previewPrefix)) return false;
    const auto digits = name.substr(std::string_view(previewPrefix).size());
    const auto end = digits.find('.');
    const auto number = digits.substr(0, end);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

// Removes the file `name` of `folder` while it is the one `identity` tells.
void removeIfSame(int folder, const std::string& name, const platform::FileIdentity& identity) {
    const auto now = SealedFiles::identifyAt(folder, name);
    if (now && now->sameFile(identity)) (void)::unlinkat(folder, name.c_str(), 0);
}

// Takes the earlier preview of `source` out of those written, if any, and gives the preview
// folder as held for them: one descriptor for each folder, shared, `opened` closed when it is one held.
std::pair<std::optional<Written>, std::shared_ptr<const FileDescriptor>> takeEarlierPreview(const std::string& source,
                                                                                             FileDescriptor& opened) {
    struct stat now, held;
    const bool known = ::fstat(opened.get(), &now) == 0;
    const std::lock_guard lock(previews().mutex);
    auto& written = previews().written;
    std::shared_ptr<const FileDescriptor> folder;
    for (const auto& preview : written)
        if (known && ::fstat(preview.folder->get(), &held) == 0 && held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
            folder = preview.folder;
            break;
        }
    if (!folder) folder = std::make_shared<const FileDescriptor>(std::move(opened));
    const auto earlier =
        std::find_if(written.begin(), written.end(), [&](const Written& preview) { return preview.source == source; });
    if (earlier == written.end()) return {std::nullopt, folder};
    auto previous = std::move(*earlier);
    written.erase(earlier);
    return {std::move(previous), folder};
}

void keep(Written preview) {
    const std::lock_guard lock(previews().mutex);
    previews().written.push_back(std::move(preview));
}

}  // namespace

std::optional<std::string> HideService::makePreview(const HideInfo& info, std::string* why) {
    const Step step;
    if (!step.held()) {
        if (why) *why = step.refusal().message;
        return std::nullopt;
    }
    const auto source = vault::reached(info.kind == HideKind::Hide ? info.encryptPath : info.originalPath);
    if (!SealedFiles::isSealed(source)) return std::nullopt;
    const auto* key = vault::keyForFile(source);
    bool inTheWay = false;
    auto opened = openPreviewFolder(true, &inTheWay);
    if (inTheWay && why) *why = notAFolder;
    if (!key || !opened.isOpen()) return std::nullopt;
    // Private to the user: clear copies of hidden files lie in it.
    struct stat st;
    if (::fstat(opened.get(), &st) != 0 || ((st.st_mode & 07777) != 0700 && ::fchmod(opened.get(), 0700) != 0))
        return std::nullopt;
    const auto sourceIdentity = SealedFiles::identify(source);
    if (!sourceIdentity) return std::nullopt;
    const auto listed = info.kind == HideKind::Hide ? info.encryptPath : info.originalPath;
    auto [previous, folder] = takeEarlierPreview(listed, opened);
    if (previous) {
        // The same version of the file, previewed into the same folder and standing as written.
        const auto standing = SealedFiles::identifyAt(folder->get(), previous->name);
        if (previous->folder == folder && previous->sourceIdentity.sameVersion(*sourceIdentity) && standing &&
            standing->sameVersion(previous->identity) && vault::folderKept()) {
            const auto path = previewFolder() + "/" + previous->name;
            keep(std::move(*previous));
            return path;
        }
        removeIfSame(previous->folder->get(), previous->name, previous->identity);
    }
    // A name of its own in a private folder: under one shared name per extension, a second entry's
    // preview would overwrite the first while it is shown, and the clear copy would lie open to others.
    static std::random_device device;
    const auto extension = platform::path::extension(info.originalPath);
    const auto name = previewPrefix + std::to_string(device()) + (extension.empty() ? "" : "." + extension);
    // Written into the very folder opened, whatever its name reaches meanwhile.
    if (SealedFiles::openInto(source, "/proc/self/fd/" + std::to_string(folder->get()) + "/" + name, *key))
        return std::nullopt;
    const auto identity = SealedFiles::identifyAt(folder->get(), name);
    if (!identity) return std::nullopt;
    // A vault folder replaced meanwhile: the preview lies in the old one, where nobody would look.
    if (!vault::folderKept()) {
        removeIfSame(folder->get(), name, *identity);
        return std::nullopt;
    }
    keep({folder, name, *identity, listed, *sourceIdentity});
    return previewFolder() + "/" + name;
}

void HideService::removeTempPath() {
    std::vector<Written> written;
    {
        const std::lock_guard lock(previews().mutex);
        written.swap(previews().written);
    }
    for (const auto& preview : written) removeIfSame(preview.folder->get(), preview.name, preview.identity);
}

void HideService::cleanLeftovers() {
    // No step makes a vault folder for it: there is nothing to clean where there is none.
    if (!platform::FileManager::fileExists(vaultFolder())) return;
    {
        // The previews a process that ended left in the vault's own preview folder, and nothing else
        // there; another process's step under way is not waited for.
        const Step step(std::chrono::milliseconds(0));
        if (const auto folder = step.held() ? openPreviewFolder(false) : FileDescriptor(); folder.isOpen()) {
            std::vector<std::string> names;
            platform::HeldFolder::Listing listing(folder.get());
            while (const char* name = listing.next())
                if (isPreviewName(name)) names.emplace_back(name);
            for (const auto& name : names)
                if (SealedFiles::identifyAt(folder.get(), name)) (void)::unlinkat(folder.get(), name.c_str(), 0);
        }
    }
    removeTemporaries();
}

}  // namespace sweepora

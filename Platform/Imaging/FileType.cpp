#include "Platform/Imaging/FileType.h"

#include <QMimeDatabase>
#include <sys/stat.h>

#include "Platform/Imaging/RegularFile.h"

namespace platform {

namespace {

const char* inodeType(mode_t mode) {
    if (S_ISDIR(mode)) return "inode/directory";
    if (S_ISLNK(mode)) return "inode/symlink";
    if (S_ISFIFO(mode)) return "inode/fifo";
    if (S_ISSOCK(mode)) return "inode/socket";
    if (S_ISBLK(mode)) return "inode/blockdevice";
    if (S_ISCHR(mode)) return "inode/chardevice";
    return nullptr;
}

}  // namespace

std::string FileType::mimeType(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (const char* type = inodeType(st.st_mode)) return type;

    const auto slash = path.rfind('/');
    const QString name = QString::fromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
    const QMimeDatabase database;
    QFile file;
    const QMimeType type = imaging::openRegularFile(path, false, file)
                               ? database.mimeTypeForFileNameAndData(name, &file)
                               : database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return type.name().toStdString();
}

}  // namespace platform

#include "Platform/Imaging/FileType.h"

#include <QByteArray>
#include <QMimeDatabase>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "Platform/Imaging/MimeCache.h"
#include "Platform/Foundation/FileDescriptor.h"

namespace platform {

namespace {

// As much of a file as the MIME database looks at.
constexpr qint64 sniffBytes = 16384;
constexpr const char* unknownType = "application/octet-stream";

const char* inodeType(mode_t mode) {
    if (S_ISDIR(mode)) return "inode/directory";
    if (S_ISLNK(mode)) return "inode/symlink";
    if (S_ISFIFO(mode)) return "inode/fifo";
    if (S_ISSOCK(mode)) return "inode/socket";
    if (S_ISBLK(mode)) return "inode/blockdevice";
    if (S_ISCHR(mode)) return "inode/chardevice";
    return nullptr;
}

// Whether the database's text test could take `head` for text: a UTF-16 byte order mark, or no
// control character but tab, line feed and carriage return in the first 128 bytes.
bool mayBeText(const QByteArray& head) {
    if (head.startsWith("\xFE\xFF") || head.startsWith("\xFF\xFE")) return true;
    for (qsizetype i = 0; i < std::min<qsizetype>(128, head.size()); ++i) {
        const auto c = static_cast<unsigned char>(head[i]);
        if (c < 32 && c != 9 && c != 10 && c != 13) return false;
    }
    return true;
}

// The first bytes of the regular file at `path`, never through a link; none when it is no regular
// file. A plain descriptor: a QFile asks the file's size and place once more for every file sniffed.
std::optional<QByteArray> headOf(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // A length of 0 may be a generated file with contents: read it to its end.
    const qsizetype expected = st.st_size > 0 ? static_cast<qsizetype>(std::min<off_t>(sniffBytes, st.st_size)) : sniffBytes;
    QByteArray head(expected, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < expected) {
        const ssize_t read = ::read(file.get(), head.data() + got, static_cast<std::size_t>(expected - got));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += read;
    }
    head.truncate(got);
    return head;
}

}  // namespace

std::string FileType::mimeTypeOfName(const std::string& name) {
    return QMimeDatabase()
        .mimeTypeForFile(QString::fromStdString(name), QMimeDatabase::MatchExtension)
        .name()
        .toStdString();
}

std::string FileType::mimeType(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (const char* type = inodeType(st.st_mode)) return type;

    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    const auto read = headOf(path);
    if (!read) return mimeTypeOfName(std::string(name));
    const QByteArray& head = *read;
    // The database answers under one lock for the whole process: most files with an unknown name
    // and binary content are settled here, on any thread, with the answer it would give.
    const auto& cache = imaging::MimeCache::system();
    if (!head.isEmpty() && !mayBeText(head) && !cache.nameMayMatch(name) &&
        !cache.contentMayMatch(std::string_view(head.constData(), static_cast<std::size_t>(head.size()))))
        return unknownType;
    const QString qName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return QMimeDatabase().mimeTypeForFileNameAndData(qName, head).name().toStdString();
}

}  // namespace platform

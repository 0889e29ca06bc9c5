/*
 * Writes an archive under a hidden temporary name in the goal's folder and renames it on commit.
 * The constructor creates the file and registers its path for the signal handler, append and
 * rewrite fill it, and commit syncs and moves it. If commit is not reached or throws, the
 * destructor removes the temporary file. The registered path is a single process-wide buffer, so
 * it covers one unfinished archive at a time.
 */
#include "Tools/CreateRAR/Writer/ArchiveFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "Platform/Foundation/FileManager.h"
#include "Tools/CreateRAR/Writer/EntryNames.h"
#include "Tools/CreateRAR/Writer/SourceItems.h"

namespace sweepora::rar {
namespace {

std::string why(int error) { return std::generic_category().message(error); }

// The temporary file's path for the signal handler, which may only make async-signal-safe calls.
char pendingPath[4096 + 64];

void removePendingAndDie(int signalNumber) {
    if (pendingPath[0]) unlink(pendingPath);
    // Restoring the default action and raising the signal again lets the process end by that
    // signal, so its parent sees the true cause.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void watchSignals(const std::string& path) {
    if (path.size() >= sizeof pendingPath) return;  // too long for the handler; removed on normal exits only
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
        struct sigaction before {};
        // A signal the caller chose to ignore stays ignored (a write past the size limit then fails).
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

// The handlers stay installed; with an empty path they skip the unlink and only pass the signal
// on.
void forgetPending() {
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    pendingPath[0] = '\0';
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Gives "." for "a.rar", "/" for "/a.rar" and "/x" for "/x/a.rar".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ArchiveFile::ArchiveFile(std::string goalPath) : goalPath_(std::move(goalPath)) {
    const auto name = lastComponent(goalPath_);
    if (!name || goalPath_.back() == '/') throw ArchiveError("the archive path " + goalPath_ + " names no file");
    if (platform::FileManager::fileExists(goalPath_))
        throw ArchiveError("the archive " + goalPath_ + " exists already; an archive is never updated in place");
    const std::string folder = folderOf(goalPath_);
    // Shortened so that the temporary name stays within the file system's limit.
    std::string pattern = (folder == "/" ? "" : folder) + "/." + name->substr(0, 200) + ".XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) throw ArchiveError("cannot write the archive " + goalPath_ + ": " + why(errno));
    temporaryPath_ = pattern;
    watchSignals(temporaryPath_);
    // The mask can only be read by setting it, so it is put back at once. mkostemp creates the
    // file for its owner alone; a mask of 022 turns that into the usual 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
}

ArchiveFile::~ArchiveFile() {
    if (fd_ >= 0) close(fd_);
    if (!committed_) {
        unlink(temporaryPath_.c_str());
        forgetPending();
    }
}

void ArchiveFile::append(std::string_view bytes) {
    // The offset moves only after the whole write succeeded, and rewriting earlier bytes leaves it
    // alone.
    rewrite(offset_, bytes);
    offset_ += bytes.size();
}

void ArchiveFile::rewrite(std::uint64_t at, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pwrite may take only part of the bytes, so the loop goes on from where it stopped.
        const ssize_t wrote = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) throw ArchiveError("cannot write the archive " + goalPath_ + ": " + why(errno));
        done += static_cast<std::size_t>(wrote);
    }
}

void ArchiveFile::commit() {
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (fsync(fd_) != 0) throw ArchiveError("cannot write the archive " + goalPath_ + ": " + why(errno));
    if (auto error = platform::FileManager::moveItem(temporaryPath_, goalPath_))
        throw ArchiveError("cannot write the archive " + goalPath_ + ": " + error.message());
    committed_ = true;
    forgetPending();
    // Syncing the folder makes the new name itself durable. The archive is already in place, so a
    // failure here does not fail the commit.
    const int folder = open(folderOf(goalPath_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

}  // namespace sweepora::rar

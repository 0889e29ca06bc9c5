/*
 * Tells applications that newly arrive in a watched folder from those already known there. The
 * constructor makes the folder if needed, records what it holds and then starts the event stream.
 * Events are passed on to the main queue, where checkAppWhetherInWhiteList compares the disk with
 * two static sets, which all monitors share without a lock.
 */
#include "App/Service/Uninstaller/FolderEventMonitor.h"

#include <filesystem>

#include "App/Service/Uninstaller/InstalledApplication.h"
#include "App/Service/Uninstaller/NotificationService.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/DirectoryEnumerator.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

bool namesApplication(const std::string& name) {
    return InstalledApplication::isBundleName(name) || InstalledApplication::isAppImageName(name);
}

// An application of that name is there now (a bundle is a folder, an AppImage a file).
bool isPresent(const std::string& path) {
    const auto values = platform::FileManager::resourceValues(path);
    if (!values) return false;
    const auto name = platform::path::lastComponent(path);
    // The type has to fit the ending: a plain file named "Notes.app" or a folder named
    // "Notes.AppImage" does not count.
    return InstalledApplication::isBundleName(name) ? values->isDirectory : values->isRegularFile;
}

}  // namespace

std::set<std::string>& FolderEventMonitor::whiteList() {
    static std::set<std::string> list;
    return list;
}

std::set<std::string>& FolderEventMonitor::newAppList() {
    static std::set<std::string> list;
    return list;
}

// The callbacks hold the record weakly, so an event still queued when the monitor is destroyed
// finds no record and does nothing. The record must be initialised before the stream, which takes
// its path from it.
FolderEventMonitor::FolderEventMonitor(std::string trash)
    : record_(std::make_shared<Record>(Record{std::move(trash)})),
      stream_(
          record_->trash,
          [weak = std::weak_ptr<Record>(record_)](const std::string& name) {
              // Only the name is judged here, as the item may already be gone; whether it is
              // present is asked later, on the main queue.
              if (!namesApplication(name)) return;
              platform::DispatchQueue::main().async([weak, name] {
                  if (const auto record = weak.lock())
                      checkAppWhetherInWhiteList(platform::path::join(record->trash, name));
              });
          },
          [weak = std::weak_ptr<Record>(record_)] {
              platform::DispatchQueue::main().async([weak] {
                  if (const auto record = weak.lock()) record->rescan();
              });
          }) {
    // A new account has no Trash until something is first trashed: make it, so that the first
    // application moved there is seen (the desktop's file manager makes it the same way).
    if (!platform::FileManager::fileExists(record_->trash)) {
        const std::string trashFolder = platform::path::deletingLastComponent(record_->trash);
        // Asked before the folder is created, because afterwards the parent exists either way. A
        // parent that was already there keeps its permissions.
        const bool madeTrash = !platform::FileManager::fileExists(trashFolder);
        if (!platform::FileManager::createDirectory(record_->trash, true) && madeTrash)
            std::filesystem::permissions(trashFolder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace);
    }
    // Filled before the stream starts, so that an event for an application already there finds it
    // known. The assignment replaces the whole shared set.
    whiteList() = applicationInDirectory(record_->trash);
    stream_.start();
}

std::set<std::string> FolderEventMonitor::applicationInDirectory(const std::string& directroy) {
    std::set<std::string> found;
    platform::DirectoryEnumerator enumerator(
        directroy, {.skipsHiddenFiles = true, .skipsPackageDescendants = true, .skipsSubdirectoryDescendants = true});
    while (auto entry = enumerator.nextObject())
        if (namesApplication(entry->values.name) && isPresent(entry->path)) found.insert(entry->path);
    return found;
}

void FolderEventMonitor::checkAppWhetherInWhiteList(const std::string& path) {
    if (!isPresent(path)) {
        // Left the Trash: put back, emptied or removed.
        whiteList().erase(path);
        newAppList().erase(path);
        return;
    }
    if (whiteList().contains(path)) return;
    // Recorded before the test of the name below, so that later events for the application's own
    // bundle end at the check above.
    whiteList().insert(path);
    // The application's own bundle is never offered.
    if (platform::path::lastComponent(path).find("Lumivex") != std::string::npos) return;
    newAppList().insert(path);
    NotificationService::showNotification("New App move to Trash", "New App move to Trash",
                                          "Open our app to clean association file");
}

void FolderEventMonitor::Record::rescan() const {
    const auto present = applicationInDirectory(trash);
    // The loop runs over a copy because the check erases from the set itself. The prefix leaves
    // out known paths from any other folder.
    for (const auto& known : std::set<std::string>(whiteList()))
        if (known.starts_with(trash + "/") && !present.contains(known)) checkAppWhetherInWhiteList(known);
    // Those already known return early, so only arrivals whose events were lost are announced.
    for (const auto& path : present) checkAppWhetherInWhiteList(path);
}

}  // namespace sweepora

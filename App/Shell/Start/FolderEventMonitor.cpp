#include "App/Shell/Start/FolderEventMonitor.h"

#include <filesystem>

#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

bool isApplication(const std::string& name) {
    for (const std::string suffix : {".app", ".desktop"})
        if (name.size() > suffix.size() && name.ends_with(suffix)) return true;
    return false;
}

}  // namespace

FolderEventMonitor::FolderEventMonitor(std::string trash)
    : record_(std::make_shared<Record>(Record{std::move(trash), {}})),
      stream_(record_->trash, [weak = std::weak_ptr<Record>(record_)](const std::string& name) {
          if (!isApplication(name)) return;
          platform::DispatchQueue::main().async([weak] {
              if (const auto record = weak.lock()) record->refresh();
          });
      }) {
    record_->refresh();
    stream_.start();
}

void FolderEventMonitor::Record::refresh() {
    applications.clear();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(trash, error)) {
        const auto name = entry.path().filename().string();
        if (isApplication(name)) applications.insert(name);
    }
}

}  // namespace sweepora

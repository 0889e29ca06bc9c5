#include "Platform/System/FileSteps.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<FileSteps::Hook> installedHook{nullptr};
}

void FileSteps::setHook(Hook hook) { installedHook.store(hook); }

void FileSteps::reach() {
    if (const auto hook = installedHook.load()) hook();
}

}  // namespace platform

#include "App/Screens/Hide/Flow/HiddenItemsFlow.h"

#include <algorithm>
#include <set>

#include "App/Screens/Hide/HideText.h"
#include "App/Service/Hide/HideService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

HideNotice failure(const std::string& message) { return {hidetext::local("Fail"), message}; }

}  // namespace

std::vector<HideNotice> HiddenItemsFlow::open(HideKind kind) {
    kind_ = kind;
    model_ = std::make_shared<HideModel>(kind);
    loaded_ = false;
    std::vector<HideNotice> notices;
    if (!HideService::hadHidePlist()) {
        if (const auto made = HideService::createHidePlist(); !made.ok) notices.push_back({made.message, ""});
    }
    const auto [opened, message] = model_->reloadData();
    if (!opened) {
        notices.push_back(failure(message));
        return notices;
    }
    loaded_ = true;
    if (!model_->notice.empty()) notices.push_back({hidetext::local("Hide"), model_->notice});
    const auto report = HideService::checkVault(model_->plistDictonary);
    std::size_t relisted = 0;
    for (const auto& copy : report.unlistedCopies)
        relisted += HideService::relistCopy(model_->plistDictonary, copy).ok ? 1 : 0;
    if (relisted + report.repaired.size() > 0) {
        model_->reloadData();
        notices.push_back(
            {hidetext::local("Hide"), std::to_string(relisted + report.repaired.size()) +
                                          " file(s) that an interrupted step had left unfinished were put in order."});
    }
    return notices;
}

void HiddenItemsFlow::reload() { loaded_ = model_->reloadData().first; }

std::optional<HideNotice> HiddenItemsFlow::refused() const {
    if (loaded_) return std::nullopt;
    return failure(hidetext::local("The hidden items could not be opened, so nothing was changed."));
}

std::optional<HideNotice> HiddenItemsFlow::pick(const std::string& path) {
    const auto values = platform::FileManager::resourceValues(path);
    if (values && (values->isDirectory || values->isPackage))
        return HideNotice{hidetext::local("Error"), hidetext::local("Cann't Hide Or Encrypt Folder.")};
    return std::nullopt;
}

std::optional<HideNotice> HiddenItemsFlow::add(const std::string& path) {
    if (auto refusal = refused()) return refusal;
    if (!HideService::checkFile(path, model_->plistDictonary))
        return failure(hidetext::local("The file has hidden or encrypted."));
    const HideInfo record(0, hideTypeOfFile(path), platform::path::lastComponent(platform::path::deletingExtension(path)),
                          path, kind_ == HideKind::Encrypt ? path : std::string(), kind_, "", 0, true, -1);
    const auto result = HideService::addFile(model_->plistDictonary, record);
    // Read back either way: an entry whose file step failed is not on the list and leaves the model.
    reload();
    if (!result.ok) return failure(result.message);
    return std::nullopt;
}

std::optional<HideNotice> HiddenItemsFlow::setShown(const HideInfoRef& entry, bool on) {
    if (auto refusal = refused()) return refusal;
    const bool before = entry->showOrHide;
    entry->showOrHide = on;
    const auto result = HideService::updateHideShowStatus(model_->plistDictonary, *entry);
    if (!result.ok) {
        entry->showOrHide = before;
        return HideNotice{hidetext::local("Error"), result.message};
    }
    reload();
    return std::nullopt;
}

std::optional<HideNotice> HiddenItemsFlow::reset() {
    if (auto refusal = refused()) return refusal;
    std::vector<HideInfoRef> ticked;
    std::set<std::string> stored;
    for (const auto& group : model_->typeInfos)
        for (const auto& info : group->hideInfo)
            if (info->state == 1 && info->showOrHide &&
                std::none_of(ticked.begin(), ticked.end(), [&](const auto& t) { return *t == *info; })) {
                ticked.push_back(info);
                stored.insert(info->encryptPath);
            }
    if (ticked.empty()) return std::nullopt;
    const auto result = HideService::deleteFilesOnPlist(model_->plistDictonary, ticked);
    reload();
    std::size_t left = 0;
    for (const auto& info : model_->infos) left += stored.contains(info->encryptPath) ? 1 : 0;
    if (!result.ok) return HideNotice{hidetext::local("Error"), result.message};
    if (left > 0)
        return HideNotice{hidetext::local("Error"),
                          std::to_string(left) + " file(s) could not be reset and stay listed."};
    return std::nullopt;
}

}  // namespace sweepora

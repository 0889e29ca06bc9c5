#include "App/Screens/FileManager/ShredderController.h"

#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"

namespace sweepora {

namespace {
bool shredding = false;  // main thread only: one job in the whole process
}  // namespace

void ShredderDialogs::alert(const std::string& title, const std::string& text) {
    UIUtil::dialogAlert(SwitchLanguageService::getLocalString(title),
                        text.empty() ? "" : SwitchLanguageService::getLocalString(text));
}

bool ShredderDialogs::confirm(const std::string& question, const std::string& text) {
    return UIUtil::dialogOKCancel(SwitchLanguageService::getLocalString(question),
                                  SwitchLanguageService::getLocalString(text));
}

bool ShredderController::isShredding() { return shredding; }

std::string ShredderController::statusText() const {
    switch (status_) {
        case Status::shredding: return shreddingText;
        case Status::succeeded: return successText;
        case Status::failed: return failedText;
        case Status::none: break;
    }
    return shredding ? shreddingText : "";
}

void ShredderController::processURL(const std::vector<std::string>& paths) {
    status_ = Status::none;
    if (!paths.empty()) shredFile_ = paths.front();
    view_.update();
}

void ShredderController::processURL(const std::vector<platform::URL>& urls) {
    std::vector<std::string> paths;
    for (const auto& url : urls) paths.push_back(url.path());
    processURL(paths);
}

void ShredderController::viewDidDisappear() {
    shredFile_.reset();
    status_ = Status::none;
}

void ShredderController::shredFilesAction() {
    if (shredding) return view_.alert(wording_.busy, "");
    if (!shredFile_) return view_.alert(wording_.nothingChosen, "");
    if (ShredJob::refuses(*shredFile_)) return view_.alert(refusedText, "");
    // Shredding cannot be undone.
    if (!view_.confirm(confirmQuestion, confirmText)) return;
    auto job = ShredJob::start(
        *shredFile_,
        [this, alive = std::weak_ptr<bool>(alive_)](const std::string& path, bool shredded, const std::string& why) {
            shredding = false;
            if (!alive.expired()) jobEnded(path, shredded, why);
        },
        sender_, deadline_);
    if (!job) return;
    shredding = true;
    status_ = Status::shredding;
    view_.update();
}

void ShredderController::jobEnded(const std::string& path, bool shredded, const std::string& why) {
    status_ = shredded ? Status::succeeded : Status::failed;
    // Only the item the job was made for leaves the page, and only once it is gone.
    if (shredded && shredFile_ == path) shredFile_.reset();
    view_.update();
    view_.alert(shredded ? wording_.success : wording_.failed, why);
}

}  // namespace sweepora

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Service/FileManager/ShredJob.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

/// What a shredder page asks of its view: texts are text keys, localised by the view.
class ShredderViewProtocol {
public:
    virtual ~ShredderViewProtocol() = default;
    /// Redraws the page from the controller's state.
    virtual void update() = 0;
    /// A modal message with the one confirmation button; `text` (a text key, may be empty) says more.
    virtual void alert(const std::string& title, const std::string& text) = 0;
    /// Asks before something that cannot be undone; true when confirmed.
    virtual bool confirm(const std::string& question, const std::string& text) = 0;
};

/// A shredder view whose messages are the application's modal dialogs, localised.
class ShredderDialogs : public ShredderViewProtocol {
public:
    void alert(const std::string& title, const std::string& text) override;
    bool confirm(const std::string& question, const std::string& text) override;
};

/// The shredder's behaviour, shared by the skins: the chosen item, the Crush action and the status
/// line. One job runs at a time in the whole process; the Crush button is enabled again when it ends,
/// however it ends.
class ShredderController {
public:
    enum class Status { none, shredding, succeeded, failed };

    static constexpr const char* dropHint = "Drag the file to here and shred it.";
    static constexpr const char* shreddingText = "File shredding...";
    static constexpr const char* successText = "Shred Success";
    static constexpr const char* failedText = "Shred Failed";
    static constexpr const char* busyText = "Shredding Files";
    static constexpr const char* nothingChosenText = "Please choose file or folder to shred";
    static constexpr const char* confirmQuestion = "Shred the chosen item?";
    static constexpr const char* confirmText = "It is overwritten and removed, and cannot be recovered.";
    static constexpr const char* refusedText = "This folder cannot be shredded";

    /// The alerts' text keys, which a skin may word its own way.
    struct Wording {
        std::string success = successText;
        std::string failed = failedText;
        std::string busy = busyText;
        std::string nothingChosen = nothingChosenText;
    };

    ShredderController(ShredderViewProtocol& view, ShredJob::Sender sender = {},
                       std::chrono::milliseconds deadline = ShredJob::standardDeadline)
        : view_(view), sender_(std::move(sender)), deadline_(deadline) {}

    /// Dropped or picked items: the first one becomes the chosen item.
    void processURL(const std::vector<std::string>& paths);
    void processURL(const std::vector<platform::URL>& urls);
    /// Where jobs go from now on (the helper by default).
    void setSender(ShredJob::Sender sender) { sender_ = std::move(sender); }
    void setWording(Wording wording) { wording_ = std::move(wording); }
    /// The Crush button.
    void shredFilesAction();
    /// The window closed: the chosen item is forgotten, a running job goes on.
    void viewDidDisappear();

    const std::optional<std::string>& shredFile() const { return shredFile_; }
    Status status() const { return status_; }
    /// The status line's text key; empty when it is hidden.
    std::string statusText() const;
    static bool isShredding();
    bool crushEnabled() const { return !isShredding(); }

private:
    void jobEnded(const std::string& path, bool shredded, const std::string& why);

    ShredderViewProtocol& view_;
    ShredJob::Sender sender_;
    std::chrono::milliseconds deadline_;
    Wording wording_;
    std::optional<std::string> shredFile_;
    Status status_ = Status::none;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the job's end may outlive the page
};

}  // namespace sweepora

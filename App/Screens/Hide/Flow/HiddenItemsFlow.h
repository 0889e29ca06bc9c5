#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Hide/Flow/HideNotice.h"
#include "App/Service/Hide/HideInfos.h"

namespace sweepora {

// The hidden items of one kind as a hide screen of either skin shows them, and every change a user
// makes to them: a new file, a show/hide switch, Reset. Each goes through the hide engine, and the
// model is read back from the list file afterwards, so the screen shows what the list holds. A list
// that could not be opened refuses every change: the real list is never replaced by a new one.
// Main thread only.
class HiddenItemsFlow {
public:
    // Opens the list of `kind` with the held passcode (making the list first when neither list file
    // stands, so that the stored copies are listed again) and settles what an interrupted step
    // left. Gives what to tell the user, in order. A list the user can decide about (both files
    // damaged, or older than the newest) leaves a question instead.
    std::vector<HideNotice> open(HideKind kind);
    // What to ask the user when the list did not open: make it again from the stored copies, or
    // open the older list as the newest. None when there is nothing to decide.
    const std::optional<HideNotice>& question() const { return question_; }
    // The user agreed: the list is made again or the older one accepted, then opened as by open().
    std::vector<HideNotice> accept();
    // Reads the list file again; a list that no longer opens keeps the entries it showed and refuses.
    void reload();

    bool loaded() const { return loaded_; }
    // The model, also while not loaded (it then holds what it last held, nothing at first).
    const std::shared_ptr<HideModel>& model() const { return model_; }
    HideKind kind() const { return kind_; }

    // Why the item at `path` cannot be picked to be added: a folder or a package.
    static std::optional<HideNotice> pick(const std::string& path);
    // Hides or encrypts the file at `path` by the flow's kind and lists it.
    std::optional<HideNotice> add(const std::string& path);
    // Hides (`on`) or shows the entry's file; on failure the entry keeps its former switch.
    std::optional<HideNotice> setShown(const HideInfoRef& entry, bool on);
    // Gives back the ticked entries of every type in clear and takes them off the list. Entries
    // shown already are left as they are; entries whose file could not be given back stay listed.
    std::optional<HideNotice> reset();

private:
    std::optional<HideNotice> refused() const;
    // With the list open: what a crash left is settled and unlisted stored copies are listed again.
    void settle(std::vector<HideNotice>& notices);

    std::shared_ptr<HideModel> model_ = std::make_shared<HideModel>(HideKind::Hide);
    HideKind kind_ = HideKind::Hide;
    bool loaded_ = false;
    std::optional<HideNotice> question_;
};

}  // namespace sweepora

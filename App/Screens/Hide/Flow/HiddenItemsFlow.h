#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Hide/Flow/HideNotice.h"
#include "App/Service/Hide/HideInfos.h"

namespace sweepora {

// The hidden items of one kind as a hide screen of either skin shows them, and every change a user
// makes to them: a new file, a show/hide switch, Reset. Each step (opening included) seals or
// unseals whole files, so it runs on the vault's own serial queue, one after the other in the order
// asked: a second action on an entry waits for the first. Each step reads the list file afresh,
// changes it through the hide engine and reads it back, so the screen shows what the list holds; a
// list that does not open refuses every change, and the real list is never replaced by a new one.
// Called on the main thread; every answer comes on the main queue, exactly once, unless the flow was
// opened again or destroyed meanwhile: an answer for entries no longer shown is dropped.
class HiddenItemsFlow {
public:
    using Opened = std::function<void(std::vector<HideNotice> notices)>;
    using Answer = std::function<void(std::optional<HideNotice> notice)>;

    HiddenItemsFlow();

    // Opens the list of `kind` with the held passcode (making the list first when neither list file
    // stands, so that the stored copies are listed again) and settles what an interrupted step
    // left. `done` gets what to tell the user, in order. A list the user can decide about (both
    // files damaged, or older than the newest) leaves a question instead.
    void open(HideKind kind, Opened done);
    // What to ask the user when the list did not open: make it again from the stored copies, or
    // open the older list as the newest. None when there is nothing to decide.
    const std::optional<HideNotice>& question() const;
    // The user agreed: the list is made again or the older one accepted, then opened as by open().
    void accept(Opened done);

    bool loaded() const;
    // The model as last read back (nothing at first, when another kind is opened, and when the list
    // did not open); replaced, never changed, by each answer.
    const std::shared_ptr<HideModel>& model() const;
    HideKind kind() const;
    // Whether a step was asked whose answer has not come yet.
    bool busy() const;

    // Why the item at `path` cannot be picked to be added: a folder or a package.
    static std::optional<HideNotice> pick(const std::string& path);
    // Hides or encrypts the file at `path` by the flow's kind and lists it. A file of ours that the
    // vault's key does not open (its vault lost) is taken back once its own passcode is asked for and
    // typed; Cancel answers nothing and changes nothing.
    void add(const std::string& path, Answer done);
    // Hides (`on`) or shows the entry's file; on failure the list keeps the entry's former state.
    void setShown(const HideInfoRef& entry, bool on, Answer done);
    // Gives back the ticked entries of every type in clear and takes them off the list, as the
    // engine settles each (a shown file is clear already); entries whose file could not be given
    // back stay listed, and the answer says why: unsaid, the entries still listed would look like a
    // reset that went wrong for no reason.
    void reset(Answer done);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace sweepora

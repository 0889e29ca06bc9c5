#pragma once
#include <sys/types.h>

#include <atomic>
#include <string>

namespace testsupport {

// Another user, in a child process of uid `attacker`, who may write the folder `shared` and keeps
// exchanging the name `name` in it with a decoy (renameat2 RENAME_EXCHANGE), as an extraction makes
// and fills a folder of that name. Between rounds it is paused, both names are removed, and it sets
// up its decoy anew: a link to `victim`, or a folder of its own holding a link `docslink` to
// `victim` that it exchanges with whatever "docs" appears in it.
class FolderSwapper {
public:
    enum class Decoy { link, ownFolder };
    FolderSwapper(uid_t attacker, const std::string& shared, const std::string& name, const std::string& victim);
    ~FolderSwapper();
    FolderSwapper(const FolderSwapper&) = delete;
    FolderSwapper& operator=(const FolderSwapper&) = delete;

    // Removes the name and the decoy from the shared folder and starts swapping against `decoy`; returns once the first
    // exchange was tried.
    void startRound(Decoy decoy);
    // Stops swapping until the next round.
    void pause();
    long exchanges() const;
    // What extractions left where they must not, counted while paused: anything in the victim's
    // folder, and items of ours (root's) in a folder of the attacker's.
    int escapes() const;
    // Only what landed in the victim's folder: for a shared folder that is the attacker's own,
    // where the extraction's folder beside the archive is meant to be.
    int landedInVictim() const;

private:
    struct Control {
        std::atomic<int> wanted{0}, paused{1}, decoy{0};
        std::atomic<long> tries{0}, exchanges{0};
    };
    uid_t attacker_;
    std::string shared_, name_, victim_;
    Control* control_ = nullptr;
    int rounds_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testsupport

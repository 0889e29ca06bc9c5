#pragma once
#include <cstdint>

namespace platform::folderholder {

// Who holds a locked folder, written into the folder itself (".held"): a copy of the folder made
// while it is held carries the record, so a process that finds the copy at the folder's name can
// tell that the folder it was copied from may still be held, even where that holder's lock is out
// of its sight (another PID namespace, /proc/locks covered or naming another device, a holder of
// root's).
enum class Holder {
    none,       // no record, a record of this very folder (whoever wrote it let go: we hold it now), or
                // one whose holder is seen to hold the folder it names no more
    elsewhere,  // its holder is seen holding the folder it names
    unseen,     // its holder cannot be seen or told apart: in another PID namespace or not ours to see
};

// Whether there is no process `pid` (in our PID namespace): asked of the kernel, since a /proc
// mounted to hide other accounts' processes (hidepid) shows a live one as absent.
bool noSuchProcess(long pid);

// Who the record in `folder`, open and locked by this process, names.
Holder recorded(int folder);

// Records this process as the holder of `folder`; gives the record's inode, 0 when none could be
// written (a full disk: the folder is then held without one).
std::uint64_t record(int folder);

// Removes this process's record `inode` from `folder`, once it lets the folder go.
void erase(int folder, std::uint64_t inode);

}  // namespace platform::folderholder

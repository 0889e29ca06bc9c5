#pragma once

namespace platform {

// A count of the file-system steps that change the disk (creating, writing, syncing, renaming,
// removing). Code whose every crash point must leave data recoverable calls reach() before each
// such step; a crash test installs a hook that ends the process at one chosen step.
class FileSteps {
public:
    using Hook = void (*)();
    // Installs `hook` (null removes it); it runs on the thread of the step, before the step.
    static void setHook(Hook hook);
    static void reach();
};

}  // namespace platform

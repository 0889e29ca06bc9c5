#include "tests/Platform/Archive/Support/FolderSwapper.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <new>

namespace testsupport {

namespace {

// The child's loop: swaps while a round is wanted, sets each round's decoy up first. Never returns.
[[noreturn]] void swapForever(std::atomic<int>& wanted, std::atomic<int>& paused, std::atomic<int>& decoy,
                              std::atomic<long>& tries, std::atomic<long>& exchanges, int shared, const char* name,
                              const char* victim) {
    int current = 0;
    int trap = -1;
    for (;;) {
        const int round = wanted.load();
        if (round < 0) ::_exit(0);
        if (round == 0) {
            paused = 1;
            while (wanted.load() == 0) ::sched_yield();
            continue;
        }
        if (round != current) {
            current = round;
            if (trap >= 0) ::close(trap);
            trap = -1;
            if (decoy.load() == 0) {
                ::symlinkat(victim, shared, "decoy");
            } else {
                ::mkdirat(shared, "decoy", 0777);
                trap = ::openat(shared, "decoy", O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
                ::fchmod(trap, 0777);
                ::symlinkat(victim, trap, "docslink");
            }
            paused = 0;
        }
        if (::renameat2(shared, name, shared, "decoy", RENAME_EXCHANGE) == 0) ++exchanges;
        if (trap >= 0 && ::renameat2(trap, "docs", trap, "docslink", RENAME_EXCHANGE) == 0) ++exchanges;
        ++tries;
    }
}

}  // namespace

FolderSwapper::FolderSwapper(uid_t attacker, const std::string& shared, const std::string& name,
                             const std::string& victim)
    : attacker_(attacker), shared_(shared), name_(name), victim_(victim) {
    void* memory = ::mmap(nullptr, sizeof(Control), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    control_ = new (memory) Control();
    pid_ = ::fork();
    if (pid_ == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(attacker) != 0 || ::setuid(attacker) != 0) ::_exit(99);
        const int fd = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY);
        swapForever(control_->wanted, control_->paused, control_->decoy, control_->tries, control_->exchanges, fd,
                    name.c_str(), victim.c_str());
    }
}

FolderSwapper::~FolderSwapper() {
    control_->wanted = -1;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::munmap(control_, sizeof(Control));
}

void FolderSwapper::pause() {
    control_->wanted = 0;
    while (control_->paused.load() == 0) ::sched_yield();
}

void FolderSwapper::startRound(Decoy decoy) {
    pause();
    std::error_code ignored;
    std::filesystem::remove_all(shared_ + "/" + name_, ignored);
    std::filesystem::remove_all(shared_ + "/decoy", ignored);
    control_->decoy = decoy == Decoy::link ? 0 : 1;
    const long before = control_->tries.load();
    control_->wanted = ++rounds_;
    while (control_->tries.load() == before) ::sched_yield();
}

long FolderSwapper::exchanges() const { return control_->exchanges.load(); }

int FolderSwapper::landedInVictim() const {
    namespace fs = std::filesystem;
    int count = 0;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(victim_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        ++count;
    return count;
}

int FolderSwapper::escapes() const {
    namespace fs = std::filesystem;
    int count = landedInVictim();
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(shared_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        struct stat item {}, folder {};
        if (::lstat(it->path().c_str(), &item) == 0 && ::lstat(it->path().parent_path().c_str(), &folder) == 0 &&
            item.st_uid == 0 && folder.st_uid == attacker_)
            ++count;
    }
    return count;
}

}  // namespace testsupport

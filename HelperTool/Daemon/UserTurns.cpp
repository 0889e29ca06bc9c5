#include "HelperTool/Daemon/UserTurns.h"

#include <algorithm>

namespace sweepora {

UserTurns::Turn::~Turn() {
    if (turns_) turns_->leave(uid_, ticket_);
}

std::optional<UserTurns::Turn> UserTurns::wait(std::uint32_t uid, const std::function<bool()>& abandoned) {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    // The line stays in the map while it holds this ticket.
    const std::deque<std::uint64_t>& line = lines_[uid];
    lines_[uid].push_back(ticket);
    while (!changed_.wait_for(lock, lookAgain, [&] { return line.front() == ticket; })) {
        lock.unlock();
        const bool gone = abandoned && abandoned();
        lock.lock();
        if (gone) {
            lock.unlock();
            leave(uid, ticket);
            return std::nullopt;
        }
    }
    return Turn(this, uid, ticket);
}

void UserTurns::leave(std::uint32_t uid, std::uint64_t ticket) {
    {
        std::lock_guard lock(mutex_);
        std::deque<std::uint64_t>& line = lines_[uid];
        std::erase(line, ticket);
        if (line.empty()) lines_.erase(uid);
    }
    changed_.notify_all();
}

}  // namespace sweepora

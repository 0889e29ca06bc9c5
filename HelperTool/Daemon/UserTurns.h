#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace sweepora {

/// Takes turns among the heavy requests of each user: one of a user's runs at a time, the others
/// wait in the order they came, and other users' requests never wait for it. A user may hold
/// several connections, so without turns the walks and hashes of one user's requests would add up
/// on root's processors and memory, one per connection.
class UserTurns {
public:
    /// A turn being held; the user's next request goes once it ends.
    class Turn {
    public:
        Turn(Turn&& other) noexcept : turns_(other.turns_), uid_(other.uid_), ticket_(other.ticket_) {
            other.turns_ = nullptr;
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn();

    private:
        friend class UserTurns;
        Turn(UserTurns* turns, std::uint32_t uid, std::uint64_t ticket) : turns_(turns), uid_(uid), ticket_(ticket) {}
        UserTurns* turns_;
        std::uint32_t uid_;
        std::uint64_t ticket_;
    };

    /// `abandoned` is asked this often while a request waits.
    static constexpr std::chrono::milliseconds lookAgain{100};

    /// Blocks until every earlier request of `uid` has ended; none when `abandoned` (may be null)
    /// says true first, and the request then leaves the line.
    std::optional<Turn> wait(std::uint32_t uid, const std::function<bool()>& abandoned);

private:
    void leave(std::uint32_t uid, std::uint64_t ticket);

    std::mutex mutex_;  // guards the two below
    std::map<std::uint32_t, std::deque<std::uint64_t>> lines_;  // by uid, the front holds the turn
    std::uint64_t nextTicket_ = 0;
    std::condition_variable changed_;
};

}  // namespace sweepora

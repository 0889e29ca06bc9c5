#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender, compared by identity only
    std::map<std::string, std::any> userInfo;
};

// Delivers posted notifications synchronously, on the posting thread, to the observers of their name
// (and, when the observer gave one, of their sender). Thread-safe: observers may be added, removed
// and posted to from any thread, also from inside an observer's block.
class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    // Keeps the observer registered while it lives. Its destruction unregisters it and waits for a
    // call of its block running on another thread, so the block never runs after the token is gone.
    class Token {
    public:
        ~Token();
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;

    private:
        friend class NotificationCenter;
        struct Entry;
        explicit Token(std::shared_ptr<Entry> entry);
        std::shared_ptr<Entry> entry_;
    };

    NotificationCenter();
    ~NotificationCenter();
    static NotificationCenter& defaultCenter();

    // `object` null observes every sender.
    [[nodiscard]] std::unique_ptr<Token> addObserver(const std::string& name, const void* object, Block block);
    void post(const Notification& notification);
    void post(const std::string& name, const void* object = nullptr, std::map<std::string, std::any> userInfo = {});

private:
    struct Registry;
    std::shared_ptr<Registry> registry_;
};

}  // namespace platform

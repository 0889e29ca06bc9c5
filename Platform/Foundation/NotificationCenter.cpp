/*
 * Keeps a mutex-guarded list of observer entries and runs the blocks of the matching ones on the
 * posting thread. A token and the registry share an entry, while the entry points back to the
 * registry weakly, so a token may outlive its center. Posting copies the matching entries under
 * the registry's mutex and releases it before running a block, which lets blocks add, drop and
 * post. The entry's own lock and flag then decide whether a copied entry still gets its call.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {

struct NotificationCenter::Token::Entry {
    std::string name;
    const void* object = nullptr;
    Block block;
    // Held while the block runs; recursive so a block may post again or drop its own token.
    std::recursive_mutex calling;
    // Read and written under `calling`. A post may still hold a copy of an entry that has left the
    // registry, and this flag stops that late call.
    bool alive = true;
    std::weak_ptr<Registry> registry;
};

struct NotificationCenter::Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Token::Entry>> entries;

    void remove(const Token::Entry* entry) {
        std::lock_guard lock(mutex);
        std::erase_if(entries, [entry](const auto& e) { return e.get() == entry; });
    }
};

NotificationCenter::Token::Token(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}

NotificationCenter::Token::~Token() {
    // The registry's mutex is released again before `calling` is taken. Waiting for a running
    // block while holding it would deadlock as soon as that block added an observer.
    if (auto registry = entry_->registry.lock()) registry->remove(entry_.get());
    std::lock_guard lock(entry_->calling);
    entry_->alive = false;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

std::unique_ptr<NotificationCenter::Token> NotificationCenter::addObserver(const std::string& name, const void* object,
                                                                           Block block) {
    auto entry = std::make_shared<Token::Entry>();
    entry->name = name;
    entry->object = object;
    entry->block = std::move(block);
    entry->registry = registry_;
    {
        std::lock_guard lock(registry_->mutex);
        registry_->entries.push_back(entry);
    }
    return std::unique_ptr<Token>(new Token(entry));
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Token::Entry>> receivers;
    {
        std::lock_guard lock(registry_->mutex);
        for (const auto& entry : registry_->entries)
            if (entry->name == notification.name && (!entry->object || entry->object == notification.object))
                receivers.push_back(entry);
    }
    // Blocks run in order of registration. An observer added by one of them is not in the copy and
    // first hears the next post.
    for (const auto& entry : receivers) {
        std::lock_guard lock(entry->calling);
        if (entry->alive) entry->block(notification);
    }
}

void NotificationCenter::post(const std::string& name, const void* object, std::map<std::string, std::any> userInfo) {
    post(Notification{name, object, std::move(userInfo)});
}

}  // namespace platform

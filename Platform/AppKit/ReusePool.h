#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The views (or items) a table or collection keeps for reuse, by the identifier each carries in its
// `identifierField`, and the factories that make new ones for an identifier.
template <class T>
class ReusePool {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    explicit ReusePool(std::string T::*identifierField) : identifierField_(identifierField) {}

    void registerFactory(const std::string& identifier, Factory factory) { factories_[identifier] = std::move(factory); }

    // The last one kept for `identifier`, else a new one from its factory, tagged with the
    // identifier; null without a factory.
    std::shared_ptr<T> take(const std::string& identifier) {
        auto& pool = kept_[identifier];
        if (!pool.empty()) {
            auto value = pool.back();
            pool.pop_back();
            return value;
        }
        const auto factory = factories_.find(identifier);
        if (factory == factories_.end() || !factory->second) return nullptr;
        auto value = factory->second();
        if (value) (*value).*identifierField_ = identifier;
        return value;
    }

    // Keeps `value` for its identifier; one without an identifier is not reused.
    void keep(const std::shared_ptr<T>& value) {
        const std::string& identifier = (*value).*identifierField_;
        if (!identifier.empty()) kept_[identifier].push_back(value);
    }

private:
    std::string T::*identifierField_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<T>>> kept_;
};

}  // namespace platform

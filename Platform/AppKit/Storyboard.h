#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/AppKit/Responder.h"

namespace platform {

// Scenes built in code: storyboard name -> scene identifier -> factory that makes the scene's
// controller (a window or view controller) and connects its outlets.
class Storyboard {
public:
    using Factory = std::function<std::shared_ptr<Responder>()>;

    explicit Storyboard(std::string name) : name_(std::move(name)) {}

    static void registerScene(const std::string& storyboard, const std::string& identifier, Factory factory);
    static void setInitialScene(const std::string& storyboard, const std::string& identifier);
    static bool exists(const std::string& storyboard);
    // Forgets every storyboard (tests).
    static void reset();

    const std::string& name() const { return name_; }
    // A new controller of the scene; null, with a log line, when the storyboard or scene is unknown.
    std::shared_ptr<Responder> instantiate(const std::string& identifier) const;
    std::shared_ptr<Responder> instantiateInitial() const;

    template <typename T>
    std::shared_ptr<T> instantiateAs(const std::string& identifier) const {
        return std::dynamic_pointer_cast<T>(instantiate(identifier));
    }

private:
    std::string name_;
};

}  // namespace platform

/*
 * Keeps window titles and view texts in step with the chosen language. title() and follow() wrap
 * their callback to take a Responder and hand it to keep(), which applies it at once and stores it
 * beside a weak reference; reapply() later runs the stored callbacks whose owners still live. The
 * shared map has no lock, so everything here must stay on one queue.
 */
#include "App/UI/Style/LanguageTexts.h"

#include <map>
#include <memory>
#include <utility>

#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora::LanguageTexts {

namespace {

struct Followed {
    std::weak_ptr<platform::Responder> owner;
    std::function<void(platform::Responder&)> apply;
};

std::map<const platform::Responder*, Followed>& followed() {
    static std::map<const platform::Responder*, Followed> texts;
    return texts;
}

void reapply() {
    auto& texts = followed();
    std::erase_if(texts, [](const auto& entry) { return entry.second.owner.expired(); });
    // A text may open or close windows: the ones known now, each while it still lives.
    for (const auto& [key, entry] : std::map(texts))
        if (const auto owner = entry.owner.lock()) entry.apply(*owner);
}

void keep(platform::Responder& owner, std::function<void(platform::Responder&)> apply) {
    // The static subscribes reapply() once, at the first call, and holds the token for the rest of
    // the run.
    static const auto token = SwitchLanguageService::observe(reapply);
    apply(owner);
    auto& texts = followed();
    std::erase_if(texts, [](const auto& entry) { return entry.second.owner.expired(); });
    // The address serves only as a key and is not dereferenced. The owner must already be held by
    // a shared_ptr: otherwise weak_from_this() is empty, counts as expired, and the entry goes at
    // the next sweep.
    texts[&owner] = {owner.weak_from_this(), std::move(apply)};
}

}  // namespace

void title(platform::Window& window, std::function<std::string()> text) {
    keep(window, [text = std::move(text)](platform::Responder& owner) {
        static_cast<platform::Window&>(owner).setTitle(text());
    });
}

void follow(platform::View& view, std::function<void(platform::View&)> apply) {
    keep(view, [apply = std::move(apply)](platform::Responder& owner) { apply(static_cast<platform::View&>(owner)); });
}

}  // namespace sweepora::LanguageTexts

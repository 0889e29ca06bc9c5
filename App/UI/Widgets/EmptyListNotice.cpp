#include "App/UI/Widgets/EmptyListNotice.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora::EmptyListNotice {

namespace {

constexpr double lineHeight = 24;

struct Shown {
    std::weak_ptr<platform::ScrollView> list;
    std::weak_ptr<platform::TextField> notice;
};

// Each list's notice, found again by its list, wherever the list moved meanwhile.
std::vector<Shown>& shown() {
    static std::vector<Shown> notices;
    return notices;
}

}  // namespace

void show(platform::ScrollView& list, const std::string& text) {
    const auto page = list.superview();
    if (!page) return;
    auto& notices = shown();
    std::erase_if(notices, [](const Shown& s) { return s.list.expired() || s.notice.expired(); });
    std::shared_ptr<platform::TextField> notice;
    for (const auto& s : notices)
        if (s.list.lock().get() == &list) notice = s.notice.lock();
    if (!notice) {
        if (text.empty()) return;
        notice = platform::TextField::label("");
        notice->identifier = "EmptyListNotice";
        notice->alignment = platform::TextAlignment::center;
        notice->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
        notices.push_back({list.sharedAs<platform::ScrollView>(), notice});
    }
    if (notice->superview() != page) page->addSubview(notice);
    const platform::Rect at = list.frame();
    notice->setFrame({at.minX() + 10, at.midY() - lineHeight / 2, std::max(0.0, at.width() - 20), lineHeight});
    notice->textColor = platform::Color::secondaryLabelColor();
    notice->setStringValue(text);
    notice->setHidden(text.empty());
}

}  // namespace sweepora::EmptyListNotice

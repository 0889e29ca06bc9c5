#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/AppKit/Geometry.h"

namespace platform {
class Button;
class ProgressIndicator;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

// What this skin's extraction and compress windows share of their look: a page in the skin's
// colour holding rounded cards on the archive gradient, a wide password field and a rounded done
// button under it.
namespace VelmoraArchiveWindowLayout {

// The card every panel of the page is: inset from the page's edges.
platform::Rect cardFrame(platform::Size page);

// A secure field whose Return calls `submit`, and a rounded button (a `WatchBtnView`) calling it too.
std::shared_ptr<platform::TextField> passwordField(platform::Rect frame, const std::function<void()>& submit);
std::shared_ptr<platform::Button> doneButton(platform::Rect frame, const std::function<void()>& submit);
// A determinate bar from 0 to 1.
std::shared_ptr<platform::ProgressIndicator> fractionBar(platform::Rect frame);

// The page's colour, and `card` rounded on the gradient.
void stylePage(platform::View& page);
void styleCard(platform::View& card);
// A caption in the archive windows' title font, left-aligned; the text it holds is kept.
void styleCaption(platform::TextField& caption);
// The done button's rounded cell titled with the localised `titleKey`, targeting `target`.
void styleDoneButton(platform::Button& button, const std::string& titleKey, const std::shared_ptr<void>& target);

}  // namespace VelmoraArchiveWindowLayout

}  // namespace sweepora

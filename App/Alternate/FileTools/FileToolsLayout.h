#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Model/FeatureInfo.h"
#include "Platform/AppKit/Geometry.h"

namespace platform {
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class NewBackBtnView;

// What the file tools' screens share of their look: the head of a screen (back button with its
// caption, the feature's title and description).
namespace FileToolsLayout {

struct Head {
    std::shared_ptr<NewBackBtnView> backBtn;
    std::shared_ptr<platform::TextField> backTitle, titleLabel, descLabel;
};

// The head across the top of `page`, added to it.
Head addHead(platform::View& page);
// The page colour, "Back" and its tool tip, and the feature's title and description (translated as
// the module table words them; empty without a feature).
void styleHead(platform::View& page, const Head& head, const std::optional<FeatureInfo>& feature);

}  // namespace FileToolsLayout

}  // namespace sweepora

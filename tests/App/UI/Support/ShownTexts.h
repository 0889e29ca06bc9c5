#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora::test {

// What a person reads on `view` and every shown view below it: titles, values, placeholders and
// tool tips.
inline void addShownTexts(const platform::View& view, std::vector<std::string>& texts) {
    if (view.isHidden()) return;
    const auto add = [&texts](const std::string& text) {
        if (!text.empty()) texts.push_back(text);
    };
    add(view.toolTip);
    if (const auto* popUp = dynamic_cast<const platform::PopUpButton*>(&view)) add(popUp->titleOfSelectedItem());
    if (const auto* button = dynamic_cast<const platform::Button*>(&view)) {
        add(button->title());
        add(button->attributedTitle().string());
    }
    if (const auto* field = dynamic_cast<const platform::TextField*>(&view)) {
        add(field->stringValue());
        add(field->placeholderString);
    }
    for (const auto& sub : view.subviews()) addShownTexts(*sub, texts);
}

// The shown texts below `view` that are, or begin with, a text of the string table in English
// ("Cleaned" of "Cleaned 2.4 MB") while the chosen language words it otherwise: what a change of
// language left behind.
inline std::vector<std::string> englishLeft(const platform::View& view) {
    std::vector<std::string> texts, left;
    addShownTexts(view, texts);
    const auto english = [](const std::string& text) { return SwitchLanguageService::getLocalString(text) != text; };
    for (const auto& text : texts) {
        bool found = english(text);
        for (auto space = text.find(' '); !found && space != std::string::npos; space = text.find(' ', space + 1))
            found = english(text.substr(0, space));
        if (found) left.push_back(text);
    }
    return left;
}

}  // namespace sweepora::test

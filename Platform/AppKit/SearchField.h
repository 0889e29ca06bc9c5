#pragma once
#include "Platform/AppKit/TextField.h"

namespace platform {

// A text field for search terms: sends its action as the text changes (or only on Return when
// sendsWholeSearchString), and once more when cleared.
class SearchField : public TextField {
public:
    using TextField::TextField;
    static std::shared_ptr<SearchField> make(Rect frame = {}) { return std::make_shared<SearchField>(frame); }

    bool sendsWholeSearchString = false;
    // The cancel button: empties the field and sends the action.
    void cancel();
    void draw(const Rect& dirtyRect) override;

protected:
    void textDidChange() override;
    void textDidEndEditing() override;
    // Between the rounded ends.
    Rect textRect() const override { return bounds().insetBy(bounds().height() / 2, 0); }
};

}  // namespace platform

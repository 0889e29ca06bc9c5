#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/View.h"

namespace platform {

// A framed area, or a separator line when its type is separator.
class Box : public View {
public:
    enum class Type { primary, separator, custom };

    using View::View;
    static std::shared_ptr<Box> make(Rect frame = {}) { return std::make_shared<Box>(frame); }

    Type boxType = Type::primary;
    std::string title;
    bool isTransparent = false;
    Color fillColor = Color::clear();
    Color borderColor = Color::separatorColor();
    double borderWidth = 1;
    double cornerRadius = 0;

    void draw(const Rect& dirtyRect) override;
};

}  // namespace platform

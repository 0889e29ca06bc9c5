#pragma once
#include "App/Service/Hide/HideKind.h"

namespace sweepora {

// A toolkit screen that works in one hide mode, told the mode before the page tabs move to it.
class HideKindReceiver {
public:
    virtual ~HideKindReceiver() = default;
    virtual void setCurrentKind(HideKind kind) = 0;
};

}  // namespace sweepora

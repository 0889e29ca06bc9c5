#pragma once
#include <string>

namespace sweepora {

// The two modes of the file hider.
enum class HideKind { Hide, Encrypt };

inline std::string rawValue(HideKind kind) { return kind == HideKind::Hide ? "Hide" : "Encrypt"; }

// A toolkit screen that works in one hide mode, told the mode before the page tabs move to it.
class HideKindReceiver {
public:
    virtual ~HideKindReceiver() = default;
    virtual void setCurrentKind(HideKind kind) = 0;
};

}  // namespace sweepora

#pragma once
#include <string>

namespace sweepora {

// The user-interface skin a brand key chooses, by case-sensitive substring, in this order:
// "quillfen" or "ostrelle" the standard skin, else "velmora" or "tarnwell" the alternate skin.
enum class Skin { standard, alternate, none };

Skin skinFor(const std::string& company);

}  // namespace sweepora

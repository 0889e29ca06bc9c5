#pragma once
#include <string>

#include "App/Model/NodeURL.h"

namespace sweepora::PrivacyOpening {

// What a record's button does: reveal a local item that exists, open an http or https address, or
// nothing. Nothing else a browser wrote (javascript:, file: of a missing file, other schemes) is
// ever handed on: any page can put such an address in the history, and the desktop would open it
// with whatever program claims it.
struct Target {
    enum class Kind { none, reveal, open };
    Kind kind = Kind::none;
    std::string value;  // the path to reveal or the address to open
    friend bool operator==(const Target&, const Target&) = default;
};

Target of(const NodeURL& url);
// The same for an address or path given as text (the file-tree rows list a record's name).
Target ofText(const std::string& text);

}  // namespace sweepora::PrivacyOpening

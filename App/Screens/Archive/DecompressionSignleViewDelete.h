#pragma once
#include <memory>

namespace sweepora {

// Hears how an extraction window's attempt ended, on the main thread: true when the archive was
// extracted completely, false when opening or extracting it failed.
class DecompressionSignleViewDelete {
public:
    virtual ~DecompressionSignleViewDelete() = default;
    virtual void done(bool reuslt) = 0;
};

// The receiver the next extraction window reports to; each window takes it when it is made, so two
// windows never report for each other, and the opener clears it after. Held weakly: a closed page
// is not kept alive by it.
std::weak_ptr<DecompressionSignleViewDelete>& extractionReceiver();

}  // namespace sweepora

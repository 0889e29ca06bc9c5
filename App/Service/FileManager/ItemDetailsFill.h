#pragma once
#include <functional>
#include <memory>

#include "App/Service/FileManager/FileManagerService.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

/// The details the file viewers of both skins show of one item, read off the main thread. An item is
/// read whole (digests, counts, a folder's size and listing) once, and again only when it changed:
/// its own identity, size or modification time, or, for a folder, those of any item below it (read
/// without opening a file). Main thread; each viewer holds its own fill.
class ItemDetailsFill {
public:
    enum class Part { base, additional };
    /// One part of the details (FileManagerService's base or additional information), on the main
    /// queue, the base first; none for an item shown no longer.
    using Shown = std::function<void(Part part, const InfoDict& found)>;

    /// Shows `url` from now on: `shown` hears both parts of it, the answers for the item shown before
    /// are dropped. The base's size is worded in the language current when it is shown: showing the
    /// item again after a change of language words it anew, from what was read.
    void show(const platform::URL& url, Shown shown);
    /// Drops every answer still to come.
    void cancel() { ++*generation_; }

private:
    // Shared with the answers on their way, which find it gone when the fill is.
    std::shared_ptr<unsigned> generation_ = std::make_shared<unsigned>(0);
};

}  // namespace sweepora

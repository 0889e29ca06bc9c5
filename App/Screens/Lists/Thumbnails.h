#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Platform/AppKit/Geometry.h"

namespace platform {
class Image;
}

namespace sweepora {

// Thumbnails of picture files for the rows and grid items that show them: decoded at the size they
// are shown (never the whole picture), on a background queue, and kept in a cache bounded in bytes,
// the least recently shown going first. A file that is no picture, broken, or too big to decode
// safely gets no thumbnail: the caller keeps its placeholder. Main thread, except the decoding.
namespace Thumbnails {

// Whether the asker still wants its thumbnail; it sets it false when it shows another file (a
// reused cell). Read on the decoding threads.
using Interest = std::shared_ptr<std::atomic<bool>>;
Interest interest();

// The thumbnail of `path` fitted in `size` points (at `scale` pixels a point). When it is cached it
// comes back at once; otherwise `ready` is called once on the main queue with the thumbnail, or
// with null when there is none, unless `wanted` was dropped by then; a file nobody wants any more
// when its turn comes is not read at all.
std::shared_ptr<platform::Image> request(const std::string& path, platform::Size size, double scale,
                                         std::function<void(std::shared_ptr<platform::Image>)> ready,
                                         Interest wanted = {});

// The cache's byte budget (64 MB by default) and what it holds now; for tests and benches.
void setBudget(std::size_t bytes);
std::size_t cachedBytes();
void clear();

}  // namespace Thumbnails

}  // namespace sweepora

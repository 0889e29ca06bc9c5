#pragma once
#include <string>

#include "Platform/Imaging/RGBAImage.h"

namespace platform {

class ImageWriter {
public:
    enum class Format { png, jpeg };

    // Encodes `image` into the file at `path`, replacing it. `quality` is 0-100 (JPEG only;
    // -1 for the encoder's default). Returns false when the file cannot be written.
    static bool write(const std::string& path, const RGBAImage& image, Format format, int quality = -1);
};

}  // namespace platform

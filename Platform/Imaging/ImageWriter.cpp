/*
 * Copies an RGBAImage row by row into a QImage and encodes that as PNG or JPEG into a file.
 */
#include "Platform/Imaging/ImageWriter.h"

#include <QImage>
#include <QImageWriter>
#include <cstring>

#include "Platform/Imaging/RegularFile.h"

namespace platform {

bool ImageWriter::write(const std::string& path, const RGBAImage& image, Format format, int quality) {
    // Checked before the file is opened, so an empty image leaves it untouched.
    if (image.width < 1 || image.height < 1) return false;
    QImage picture(image.width, image.height, QImage::Format_RGBA8888_Premultiplied);
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) std::memcpy(picture.scanLine(y), image.pixel(0, y), rowBytes);

    QFile file;
    if (!imaging::openForWriting(path, file)) return false;
    QImageWriter writer(&file, format == Format::png ? "png" : "jpeg");
    writer.setQuality(quality);
    // Without the flush, a failure to write the last buffered bytes would go unreported.
    return writer.write(picture) && file.flush();
}

}  // namespace platform

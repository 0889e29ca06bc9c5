#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <QImageReader>

namespace platform::imaging {

// Whether the picture `reader` reads draws at a cost its pixels do not bound: an SVG of a million
// shapes, or a small compressed one, takes gigabytes and most of a minute at any size. Such a
// picture is drawn by the renderer (FilePreview::drawnPicture), never in this process. Told from
// the file's first bytes, whatever its name.
inline bool drawsUnbounded(QImageReader& reader) {
    const QByteArray format = reader.format();
    return format == "svg" || format == "svgz";
}

}  // namespace platform::imaging

#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <QImageReader>
#include <QSize>

namespace platform::imaging {

// What `reader` holds at its peak when it decodes its picture of `full` size (told from its header
// and `head`, the file's first bytes) with its scaled size set to `read`, and the image is then
// brought to `shown`: a format that decodes at a reduced size (JPEG by a factor of up to 8, a PNG of
// 8-bit colour rows read one at a time) costs about that size, any other its whole image at the
// depth it decodes to and the copies its scaling takes.
long long decodeCost(QImageReader& reader, const QByteArray& head, QSize full, QSize read, QSize shown);

// How many of a file's first bytes decodeCost looks at.
inline constexpr qint64 costHeadBytes = 256 * 1024;

}  // namespace platform::imaging

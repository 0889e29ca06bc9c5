#include "Platform/Imaging/FilePreview.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>
#include <chrono>
#include <cstring>

#include "Platform/Foundation/Utf8.h"
#include "Platform/Imaging/RegularFile.h"

namespace platform::FilePreview {

namespace {

// A file whose reads fail once a document reader has read `documentReadLimit` bytes or taken
// `documentTimeLimit`: a reader that scans a huge or hollow file (a sparse one, say) for its
// structure gives up instead of going on for minutes.
class BoundedFile : public QFile {
public:
    void startBudget() {
        budget_ = documentReadLimit;
        deadline_ = std::chrono::steady_clock::now() + documentTimeLimit;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (!budget_) return QFile::readData(data, maxSize);
        if (*budget_ <= 0 || std::chrono::steady_clock::now() > deadline_) return -1;
        const qint64 read = QFile::readData(data, std::min(maxSize, *budget_));
        if (read > 0) *budget_ -= read;
        return read;
    }

private:
    std::optional<qint64> budget_;
    std::chrono::steady_clock::time_point deadline_;
};

bool isControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7F;
}

RGBAImage toRGBA(QImage image) {
    image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    RGBAImage out(image.width(), image.height());
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) std::memcpy(out.pixel(0, y), image.constScanLine(y), rowBytes);
    return out;
}

std::optional<RGBAImage> firstPage(QIODevice& file, int maxWidth, int maxHeight) {
    QPdfDocument document;
    document.load(&file);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) return std::nullopt;
    const QSizeF points = document.pagePointSize(0);
    if (points.isEmpty()) return std::nullopt;
    const QSize fitted = points.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
    QImage page(fitted, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    const QImage rendered = document.render(0, fitted);
    if (rendered.isNull()) return std::nullopt;
    QPainter(&page).drawImage(0, 0, rendered);
    return toRGBA(page);
}

}  // namespace

std::optional<std::string> decodeText(std::string_view bytes, bool cutShort) {
    if (cutShort) bytes = bytes.substr(0, utf8::wholeCharactersEnd(bytes));
    std::string text;
    text.reserve(bytes.size());
    std::size_t characters = 0, odd = 0;
    for (std::size_t i = 0; i < bytes.size(); ++characters) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0) return std::nullopt;
        const std::size_t length = utf8::characterLength(bytes.substr(i));
        if (length == 0) {
            text += "\uFFFD";
            ++odd;
            ++i;
            continue;
        }
        if (length == 1 && isControl(byte)) ++odd;
        text.append(bytes.substr(i, length));
        i += length;
    }
    if (odd * 10 > characters) return std::nullopt;
    return text;
}

Contents read(const std::string& path, int maxWidth, int maxHeight) {
    Contents contents;
    BoundedFile file;
    if (maxWidth < 1 || maxHeight < 1 || !imaging::openRegularFile(path, true, file)) return contents;
    const QByteArray head = file.read(textLimit);
    // A PDF reader looks for the header in the first kilobyte, not only at the start.
    if (head.left(1024).contains("%PDF-")) {
        if (!file.seek(0)) return contents;
        file.startBudget();
        if ((contents.page = firstPage(file, maxWidth, maxHeight))) contents.kind = Contents::Kind::document;
        return contents;
    }
    char next = 0;
    const bool more = file.peek(&next, 1) == 1;
    if (auto text = decodeText(std::string_view(head.constData(), std::size_t(head.size())), more)) {
        contents.kind = Contents::Kind::text;
        contents.text = std::move(*text);
    }
    return contents;
}

}  // namespace platform::FilePreview

#include "Platform/Imaging/FilePreview.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "Platform/Foundation/Utf8.h"
#include "Platform/Imaging/Decoders.h"
#include "Platform/Imaging/RegularFile.h"

namespace platform::FilePreview {

namespace {

// A file whose reads fail once a document reader has read `documentReadLimit` bytes or taken
// `documentTimeLimit`: a reader that scans a huge or hollow file (a sparse one, say) for its
// structure gives up instead of going on for minutes.
class BoundedFile : public QFile {
protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (budget_ <= 0 || std::chrono::steady_clock::now() > deadline_) return -1;
        const qint64 read = QFile::readData(data, std::min(maxSize, budget_));
        if (read > 0) budget_ -= read;
        return read;
    }

private:
    qint64 budget_ = documentReadLimit;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + documentTimeLimit;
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

// A positive number of at most `most`, the whole of `text`; nothing otherwise.
std::optional<int> dimension(std::string_view text, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most) return std::nullopt;
    return value;
}

// The renderer's page: "<width> <height>\n" and exactly that many RGBA pixels, within the size asked.
std::optional<RGBAImage> pageFrom(std::string_view output, int maxWidth, int maxHeight) {
    const std::size_t lineEnd = output.find('\n'), space = output.find(' ');
    if (lineEnd == std::string_view::npos || space > lineEnd) return std::nullopt;
    const auto width = dimension(output.substr(0, space), maxWidth);
    const auto height = dimension(output.substr(space + 1, lineEnd - space - 1), maxHeight);
    const std::string_view pixels = output.substr(lineEnd + 1);
    if (!width || !height || pixels.size() != std::size_t(*width) * std::size_t(*height) * 4) return std::nullopt;
    RGBAImage page(*width, *height);
    std::memcpy(page.pixels.data(), pixels.data(), pixels.size());
    return page;
}

// One of the process's pool of renderers, held while it draws: waits until one is free.
class RendererTurn {
public:
    RendererTurn() {
        std::unique_lock guard(pool().mutex);
        pool().freed.wait(guard, [] { return pool().drawing < rendererPool(); });
        ++pool().drawing;
    }
    ~RendererTurn() {
        const std::lock_guard guard(pool().mutex);
        --pool().drawing;
        pool().freed.notify_one();
    }
    RendererTurn(const RendererTurn&) = delete;
    RendererTurn& operator=(const RendererTurn&) = delete;

private:
    struct Pool {
        std::mutex mutex;
        std::condition_variable freed;
        int drawing = 0;
    };
    static Pool& pool() {
        // Never destroyed: a scan's workers may still draw while the process exits.
        static Pool* shared = new Pool;
        return *shared;
    }
};

// What the renderer draws, in the words it is told: a document's page, a picture never enlarged
// and a picture fitted to the size.
constexpr std::string_view documentWord = "document", pictureWord = "picture", enlargedWord = "enlarged";

// A document's first page or a picture, drawn by the bundle's renderer within its limits, and with
// a share, within the share's.
std::optional<RGBAImage> rendered(std::string_view what, const std::string& path, int maxWidth, int maxHeight,
                                  const std::function<bool()>& cancelled, RendererShare* share = nullptr) {
    const std::optional<std::string> renderer = rendererProgram();
    if (!renderer) return std::nullopt;
    ProcessOptions options;
    options.timeout = rendererDeadline;
    options.cancelled = cancelled;
    const std::vector<std::string> arguments{std::string(what), std::to_string(maxWidth), std::to_string(maxHeight), path};
    ProcessResult ran;
    const auto run = [&] {
        ran = Process::run(*renderer, arguments, options);
        return ran.processorTime;
    };
    if (!share)
        run();
    else if (!share->drawInPool(run))
        return std::nullopt;
    return ran.succeeded() ? pageFrom(ran.standardOutput, maxWidth, maxHeight) : std::nullopt;
}

// The picture fitted in maxWidth x maxHeight, enlarged only for `fit` enlarged, over transparent
// black. Drawing text needs the fonts of a GUI application; one without a screen serves.
std::optional<RGBAImage> drawnHere(QIODevice& file, int maxWidth, int maxHeight, Fit fit) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "PagePreview";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    QImageReader reader(&file);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) return std::nullopt;
    const bool within = full.width() <= maxWidth && full.height() <= maxHeight;
    reader.setScaledSize(
        within && fit == Fit::shrunk ? full : full.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;
    return toRGBA(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Bounds this process as a renderer: the memory it may write (its heap and private maps, what
// streams decode to and pages draw into, not the address space its libraries reserve) and the
// processor time it may take (SIGXCPU ends it then, SIGKILL a second later).
bool limitThisRenderer() {
    const auto seconds = static_cast<rlim_t>(rendererProcessorLimit.count());
    const rlimit processor{seconds, seconds + 1};
    if (::setrlimit(RLIMIT_CPU, &processor) != 0) return false;
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer maps terabytes of shadow memory up front.
    return true;
#else
    const rlimit memory{rlim_t(rendererMemoryLimit), rlim_t(rendererMemoryLimit)};
    return ::setrlimit(RLIMIT_DATA, &memory) == 0;
#endif
}

bool writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> rendererProgram() {
    if (auto replaced = ProgramPaths::replacementFor(rendererName)) return replaced;
    return Bundle::mainBundle()->pathForResource(rendererName, "");
}

int rendererMain(int argc, char** argv) {
    if (argc == 2 && argv[1] == imaging::decoderWord) return imaging::serveStarts();
    if (!limitThisRenderer() || argc != 5) return 1;
    const std::string_view what = argv[1];
    const auto maxWidth = dimension(argv[2], maxDrawnSide), maxHeight = dimension(argv[3], maxDrawnSide);
    BoundedFile file;
    if (!maxWidth || !maxHeight || !imaging::openRegularFile(argv[4], true, file)) return 1;
    std::optional<RGBAImage> page;
    if (what == documentWord)
        page = firstPage(file, *maxWidth, *maxHeight);
    else if (what == pictureWord || what == enlargedWord)
        page = drawnHere(file, *maxWidth, *maxHeight, what == enlargedWord ? Fit::enlarged : Fit::shrunk);
    if (!page) return 1;
    const std::string header = std::to_string(page->width) + " " + std::to_string(page->height) + "\n";
    const std::string_view pixels(reinterpret_cast<const char*>(page->pixels.data()), page->pixels.size());
    return writeAll(header) && writeAll(pixels) ? 0 : 1;
}

int rendererPool() {
    return std::clamp(int(std::thread::hardware_concurrency()), 1, mostRenderersAtOnce);
}

int RendererShare::passedOver() const {
    const std::lock_guard counted(counts_);
    return passedOver_;
}

int RendererShare::started() const {
    const std::lock_guard counted(counts_);
    return started_;
}

bool RendererShare::start() {
    const std::lock_guard counted(counts_);
    if (spent_ >= budget_) {
        ++passedOver_;
        return false;
    }
    ++started_;
    return true;
}

bool RendererShare::drawInPool(const std::function<std::chrono::microseconds()>& draw) {
    const RendererTurn turn;
    if (!start()) return false;
    const auto took = draw();
    const std::lock_guard counted(counts_);
    spent_ += took;
    return true;
}

std::optional<RGBAImage> drawnPicture(const std::string& path, int maxWidth, int maxHeight, Fit fit,
                                      RendererShare* share) {
    if (maxWidth < 1 || maxHeight < 1) return std::nullopt;
    return rendered(fit == Fit::enlarged ? enlargedWord : pictureWord, path, std::min(maxWidth, maxDrawnSide),
                    std::min(maxHeight, maxDrawnSide), {}, share);
}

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

Contents read(const std::string& path, int maxWidth, int maxHeight, const std::function<bool()>& cancelled) {
    Contents contents;
    QFile file;
    if (maxWidth < 1 || maxHeight < 1 || !imaging::openRegularFile(path, true, file)) return contents;
    const QByteArray head = file.read(textLimit);
    // A PDF reader looks for the header in the first kilobyte, not only at the start.
    if (head.left(1024).contains("%PDF-")) {
        if ((contents.page = rendered(documentWord, path, maxWidth, maxHeight, cancelled)))
            contents.kind = Contents::Kind::document;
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

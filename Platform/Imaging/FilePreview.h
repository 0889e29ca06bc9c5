#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Imaging/RGBAImage.h"

namespace platform::FilePreview {

// How much of a file a text preview reads: enough to recognise it, never a whole large log.
inline constexpr std::size_t textLimit = 64 * 1024;
// How much, and for how long, a document's first page is read before the preview gives up on it.
inline constexpr long long documentReadLimit = 64LL * 1024 * 1024;
inline constexpr std::chrono::seconds documentTimeLimit{3};
// A document, and a picture whose drawing its pixels do not bound (SVG), is rendered in a process of
// its own (the bundle's program `rendererName`), bounded in the memory it may write (what its streams
// decode to, what it draws), the processor time it may take and the time it may run: a small file
// can inflate to gigabytes of drawing.
inline constexpr const char* rendererName = "PagePreview";
inline constexpr long long rendererMemoryLimit = 1LL << 30;
inline constexpr std::chrono::seconds rendererProcessorLimit{4};
inline constexpr std::chrono::seconds rendererDeadline{8};
// The longest side the renderer draws.
inline constexpr int maxDrawnSide = 1 << 15;

// How many renderers the process runs at once for its shares' pictures: as many as there are
// processors, up to this, each within its own limits.
inline constexpr int mostRenderersAtOnce = 4;
int rendererPool();

// What the renderer may spend on one caller's many pictures (a scan): they are drawn side by side in
// the process's pool of renderers (rendererPool), and once the processor time they took passes
// `processorBudget`, the pictures not yet started are passed over and counted (those drawing then
// finish, within their own limits). Shared by the caller's threads.
class RendererShare {
public:
    explicit RendererShare(std::chrono::milliseconds processorBudget) : budget_(processorBudget) {}
    // How many pictures were passed over for the budget, and how many the renderer was started for.
    int passedOver() const;
    int started() const;
    // Runs `draw` (one start of the renderer, answering the processor time it took) once a renderer
    // of the pool is free; false, without running it, once the budget is spent.
    bool drawInPool(const std::function<std::chrono::microseconds()>& draw);

private:
    // Counts a start, or a picture passed over once the budget is spent; false for the latter.
    bool start();

    const std::chrono::milliseconds budget_;
    mutable std::mutex counts_;  // guards the figures, read while pictures draw
    std::chrono::microseconds spent_{};
    int passedOver_ = 0, started_ = 0;
};

// What a preview shows of a file's contents.
struct Contents {
    enum class Kind { none, text, document };
    Kind kind = Kind::none;
    std::string text;               // text: the start of the file, as UTF-8
    std::optional<RGBAImage> page;  // document: its first page, over white
};

// What a preview shows of the regular file at `path` (a final link followed): a PDF document's first
// page fitted in maxWidth x maxHeight pixels (none when the renderer does not find it within the
// document and renderer limits), else the first textLimit bytes of a text file, else nothing (also
// for folders, special files and files that cannot be read). Reads the file and waits for the
// renderer: call it off the main thread. `cancelled`, asked a few times a second while a document
// renders, ends the renderer when it answers true. Any thread.
Contents read(const std::string& path, int maxWidth, int maxHeight, const std::function<bool()>& cancelled = {});

// The picture at `path` (a final link followed) drawn by the renderer, fitted in maxWidth x maxHeight
// pixels (at most maxDrawnSide) with its aspect kept, enlarged to fill them only when `enlarged`,
// over transparent black; none when the renderer does not draw it within its limits. Waits for the
// renderer: call it off the main thread. Any thread. With a `share`, the renderer waits for a free
// one of the pool and is not started at all past the share's budget.
enum class Fit { shrunk, enlarged };
std::optional<RGBAImage> drawnPicture(const std::string& path, int maxWidth, int maxHeight, Fit fit = Fit::shrunk,
                                      RendererShare* share = nullptr);

// The renderer program: the one a test put in place, else the bundle's.
std::optional<std::string> rendererProgram();

// The renderer program's body: `document|picture|enlarged <maxWidth> <maxHeight> <path>` writes
// "<width> <height>\n" and the page's or picture's premultiplied RGBA rows to standard output and
// answers 0, or answers 1 when the file shows nothing within the limits. Its limits are set before
// the file is opened. Started as `decoder`, it is one of ImageReader's long-lived decoders instead.
int rendererMain(int argc, char** argv);

// The start of a file as UTF-8 text: each byte that begins no UTF-8 character becomes U+FFFD, and a
// character cut off at the end is dropped when `cutShort` (the file goes on). None when the bytes
// look like no text: a NUL byte, or more than one character in ten undecodable or a control
// character other than tab, line and page breaks.
std::optional<std::string> decodeText(std::string_view bytes, bool cutShort);

}  // namespace platform::FilePreview

#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <QSize>
#include <chrono>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Platform/Imaging/DecodeRequest.h"

namespace platform::imaging {

// Pictures are decoded in a few long-lived processes of the application's own, forked from one
// start of the bundle's renderer program (which loads the format readers once, so a decoder costs a
// fork), shared by every decode of the process: the thumbnail queues, the preview and the hashes
// of a scan. A decoder's bound is measured, not told from a header: its address space may grow by
// ImageReader::decodingBound past what its libraries took at its start, so whatever its decoder
// keeps (text, profile and metadata chunks, code tables) is counted. A decode that passes it fails
// or ends its decoder: the picture cannot be shown, and the next picture has a new decoder. One
// decoder for each processor the process may use is started as needed, and more, up to one for each
// of the machine's processors (decoderCount), while the decoders get less than a whole processor
// each: other work on those processors takes turns with each runnable decoder, so that one decoder
// a processor would get a small share of a busy machine's. What bombs decoded at once may hold grows
// with the processors, up to mostDecoders. Thumbnails and icons, which a person waits for, have
// shownReserve decoders more of their own and the first decoder freed.
inline constexpr int mostDecoders = 64;
inline constexpr int shownReserve = 2;
int decoderCount();

// A decode is bounded by the processor time a picture of its size needs, on its decoder's own
// clock, which ends the decoder past it whatever its reader is doing: readingProcessorTime until
// the header tells the size (an icon file's whole read), then processorTimeFor the road and size.
inline constexpr std::chrono::milliseconds readingProcessorTime{1000};
std::chrono::nanoseconds processorTimeFor(DecodeRequest::Road road, QSize full);

// The application waits for an answer while its decoder takes processor time, up to
// decodeDeadline; a decoder that takes none for stallBound (stopped, or stuck waiting) is ended. A
// request waits for a decoder up to decodeDeadline too.
inline constexpr std::chrono::seconds decodeDeadline{30};
inline constexpr std::chrono::seconds stallBound{4};

// An idle decoder gives what its decodes freed back to the system after this long without work.
inline constexpr std::chrono::milliseconds idleBeforeGivingBack{500};

// Starts decoders, idle, one for each processor the process may use, taken for its own again: a
// batch of pictures need not wait for them.
void startDecoders();
// Starts the program decoders are forked from, which takes longest (its libraries and format
// readers load), unless it runs: startDecoders and the first decode then find it started.
void startStarter();

// The picture of `file` (an open regular file, read from its start) decoded as `request` asks by a
// free decoder, waiting for one; nothing when it cannot be shown, the decoder ended or was given
// up. What comes back is checked against what was asked before it is read.
std::optional<std::vector<RGBAImage>> decodeInDecoder(int file, const DecodeRequest& request);

// Pictures go to a decoder up to mostBatch in one request, which wakes it and its caller once for
// them all; each picture keeps its own processor time, wait and answer. A request takes more only
// while its files hold batchBytes in all, so that a decoder is held no longer than a few small
// pictures take and a large picture goes alone.
inline constexpr int mostBatch = ImageReader::picturesAtOnce;
inline constexpr long long batchBytes = 1LL << 20;
struct EncodedPicture {
    int file = -1;      // open, regular, read from its start
    QByteArray format;  // as its first bytes tell it
    long long bytes = 0;
};
// Each of `pictures` decoded as decodeInDecoder decodes it alone (`request` gives all but its
// format), one answer each, in order. A picture that ends its decoder gets nothing, and the
// pictures after it go to another.
std::vector<std::optional<std::vector<RGBAImage>>> decodeInDecoders(std::span<const EncodedPicture> pictures,
                                                                    const DecodeRequest& request);

// The word the renderer program is started with to start decoders, and its body then: it loads
// the format readers once and forks a decoder for each socket the application sends, until the
// application closes its end. A decoder's body: answers requests on its standard input until it
// closes, and ends when the application does.
inline constexpr std::string_view decoderWord = "decoder";
int serveStarts();
int serveDecodes();

}  // namespace platform::imaging

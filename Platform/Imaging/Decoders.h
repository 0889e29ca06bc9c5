#pragma once
// Internal to the Imaging backend: included by its .cpp files only.
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Imaging/DecodeRequest.h"

namespace platform::imaging {

// Pictures are decoded in a few long-lived processes of the application's own (the bundle's
// renderer program, started as a decoder), shared by every decode of the process: the thumbnail
// queues, the preview and the hashes of a scan. A decoder's bound is measured, not told from a
// header: its address space may grow by ImageReader::decodingBound past what its libraries took
// at its start, so whatever its decoder keeps (text, profile and metadata chunks, code tables) is
// counted. A decode that passes it fails or ends its decoder: the picture cannot be shown, and the
// next picture has a new decoder. As many decoders as processors (a scan hashes on every core), up
// to mostDecoders, are started as they are needed; the cap keeps what bombs decoded at once may
// hold within a few GiB however many processors there are.
inline constexpr int mostDecoders = 8;
inline constexpr std::chrono::seconds decodeDeadline{30};
int decoderCount();

// The picture of `file` (an open regular file, read from its start) decoded as `request` asks by a
// free decoder, waiting for one; nothing when it cannot be shown, the decoder ended or took longer
// than decodeDeadline. What comes back is checked against what was asked before it is read.
std::optional<std::vector<RGBAImage>> decodeInDecoder(int file, const DecodeRequest& request);

// The word the renderer program is started with to serve decodes, and its body then: answers
// requests on its standard input until it closes.
inline constexpr std::string_view decoderWord = "decoder";
int serveDecodes();

}  // namespace platform::imaging

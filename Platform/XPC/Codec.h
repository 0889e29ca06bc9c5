#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/XPC/Value.h"

namespace platform {

// Bounds a decoder enforces on what a peer sends.
struct CodecLimits {
    std::size_t maxFrameSize = std::size_t{16} << 20;  // payload bytes of one frame
    std::size_t maxDepth = 32;                         // nesting of arrays and dictionaries
    std::size_t maxValues = std::size_t{1} << 20;      // values in one frame, containers included
    // Memory one frame may take decoded (see Decoded::size): a small encoding of many empty
    // containers decodes to far more than its bytes.
    std::size_t maxDecodedSize = std::size_t{48} << 20;
    // Memory a connection holds decoded, of frames read and not yet handled; past it, it reads on
    // only as its messages are handled, so a peer that sends faster holds no more of its memory.
    std::size_t maxQueuedBytes = std::size_t{16} << 20;
};

// Frames on a stream socket: a 4-byte big-endian payload length, then the payload, which is one
// encoded value. Each value is a type tag byte followed by its content; counts and lengths are
// 32-bit big-endian, numbers 64-bit big-endian, dictionary keys strictly ascending.
class Codec {
public:
    static constexpr std::size_t headerSize = 4;

    struct Decoded {
        std::optional<XPCValue> value;
        std::string error;     // why decoding failed, when value is empty
        std::size_t size = 0;  // the memory the value takes, counted as it was read
    };

    // The payload of a value; objects are written by their wire identifiers.
    static std::string encode(const XPCValue& value);
    // Header and payload; nullopt when the payload exceeds the frame limit.
    static std::optional<std::string> encodeFrame(const XPCValue& value, const CodecLimits& limits);
    // Payload length from a frame header; nullopt when it exceeds the frame limit.
    static std::optional<std::size_t> frameLength(std::string_view header, const CodecLimits& limits);
    // Decodes a whole payload; rejects truncation, trailing bytes, unknown tags, excess nesting,
    // unordered or repeated keys, too many values, more decoded than maxDecodedSize and null
    // object identifiers.
    static Decoded decode(std::string_view payload, const CodecLimits& limits);
};

}  // namespace platform

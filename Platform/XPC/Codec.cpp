/*
 * Turns a tree of XPCValue into tagged big-endian bytes and back. Encoding is a recursive walk
 * that appends to one string, and the frame calls put a length in front of it. Decoding runs
 * through a Reader, which holds the position in the input, running totals and the first error. Its
 * value() hands containers to array() and dictionary(), which call value() again one level deeper,
 * so the totals span the whole payload and not one branch. Encoding checks just the frame's
 * length; the other limits apply when bytes are read.
 */
#include "Platform/XPC/Codec.h"

#include <bit>
#include <cstdint>

namespace platform {
namespace {

using Type = XPCValue::Type;

// Writes the most significant byte first: 258 in 4 bytes becomes 00 00 01 02. Bits above the given
// width are dropped.
void putUInt(std::string& out, std::uint64_t value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The length goes first and no terminator follows, so the content may hold zero bytes: "ab"
// becomes 00 00 00 02 61 62.
void putBytes(std::string& out, const std::string& bytes)
{
    putUInt(out, bytes.size(), 4);
    out += bytes;
}

void encodeInto(std::string& out, const XPCValue& value)
{
    // The enumerator's number is the tag on the wire, so renumbering Type changes the format for
    // both ends.
    out.push_back(static_cast<char>(value.type()));
    switch (value.type()) {
    case Type::Null:
        break;
    case Type::Bool:
        out.push_back(value.asBool() ? 1 : 0);
        break;
    case Type::Int64:
        // Negative numbers travel as two's complement: -1 is eight ff bytes, which the reader
        // casts back.
        putUInt(out, static_cast<std::uint64_t>(value.asInt64()), 8);
        break;
    case Type::UInt64:
        putUInt(out, value.asUInt64(), 8);
        break;
    case Type::Double:
        putUInt(out, std::bit_cast<std::uint64_t>(value.asDouble()), 8);
        break;
    case Type::String:
        putBytes(out, value.asString());
        break;
    case Type::Data:
        putBytes(out, value.asData());
        break;
    case Type::Array:
        putUInt(out, value.asArray().size(), 4);
        for (const auto& element : value.asArray())
            encodeInto(out, element);
        break;
    case Type::Dictionary:
        putUInt(out, value.asDictionary().size(), 4);
        // Iteration order goes straight to the wire, and the reader refuses keys that do not
        // ascend, so the container has to stay sorted.
        for (const auto& [key, element] : value.asDictionary()) {
            putBytes(out, key);
            encodeInto(out, element);
        }
        break;
    case Type::Object:
        // The pointers mean nothing to the peer, so just the number crosses. Connection::send()
        // fills it in before encoding; a zero would be refused on arrival.
        putUInt(out, value.asObject().wireId, 8);
        break;
    }
}

// Reads one payload once. It keeps a view of the input and a reference to the limits, so both must
// outlive it, and after a failure it is not resumed.
class Reader {
public:
    Reader(std::string_view input, const CodecLimits& limits) : input_(input), limits_(limits) {}

    // `depth` is the number of containers around this value, 0 for the outermost. Each value is
    // charged its own size before its tag is read, and text or data adds its bytes on top.
    std::optional<XPCValue> value(std::size_t depth)
    {
        // Bounds memory: a decoded value is many times larger than its smallest encoding.
        if (++values_ > limits_.maxValues)
            return fail("too many values");
        if (!take(sizeof(XPCValue)))
            return fail("decodes too large");
        std::uint8_t tag;
        if (!byte(tag))
            return fail("truncated value");
        switch (static_cast<Type>(tag)) {
        case Type::Null:
            return XPCValue();
        case Type::Bool: {
            std::uint8_t flag;
            // Accepting only 0 and 1 leaves each bool a single encoding.
            if (!byte(flag) || flag > 1)
                return fail("bad bool");
            return XPCValue(flag == 1);
        }
        case Type::Int64: {
            std::uint64_t raw;
            if (!uint(raw, 8))
                return fail("truncated integer");
            return XPCValue(static_cast<std::int64_t>(raw));
        }
        case Type::UInt64: {
            std::uint64_t raw;
            if (!uint(raw, 8))
                return fail("truncated integer");
            return XPCValue(raw);
        }
        case Type::Double: {
            std::uint64_t raw;
            if (!uint(raw, 8))
                return fail("truncated double");
            return XPCValue(std::bit_cast<double>(raw));
        }
        case Type::String: {
            std::string bytes;
            if (!bytesField(bytes))
                return fail("truncated string");
            if (!take(bytes.size()))
                return fail("decodes too large");
            return XPCValue(std::move(bytes));
        }
        case Type::Data: {
            std::string bytes;
            if (!bytesField(bytes))
                return fail("truncated data");
            if (!take(bytes.size()))
                return fail("decodes too large");
            return XPCValue::data(std::move(bytes));
        }
        case Type::Array:
            return array(depth);
        case Type::Dictionary:
            return dictionary(depth);
        case Type::Object: {
            std::uint64_t id;
            // Zero names no passed object: Connection numbers those from 1 and uses target 0 for
            // the exported object.
            if (!uint(id, 8) || id == 0)
                return fail("bad object identifier");
            return XPCValue(XPCObjectRef{nullptr, nullptr, id});
        }
        }
        // Every case above returns, so only a tag that matches none of them gets here.
        return fail("unknown tag");
    }

    bool atEnd() const { return position_ == input_.size(); }
    std::size_t size() const { return size_; }
    const std::string& error() const { return error_; }

private:
    // With maxDepth 32, containers at depths 0 to 31 decode and one at 32 is refused; a plain
    // value inside the deepest container still passes. Elements are charged for their slot here
    // and again in value(), so an array of three nulls counts seven times sizeof(XPCValue).
    std::optional<XPCValue> array(std::size_t depth)
    {
        if (depth >= limits_.maxDepth)
            return fail("nested too deeply");
        std::uint64_t count;
        // Every element takes at least its tag byte, so a count beyond the rest is a lie.
        if (!uint(count, 4) || count > remaining())
            return fail("bad array count");
        // Counted before it is made: the vector takes exactly its elements' room.
        if (!take(count * sizeof(XPCValue)))
            return fail("decodes too large");
        XPCValue::Array elements;
        elements.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            auto element = value(depth + 1);
            // The inner call has already recorded its reason.
            if (!element)
                return std::nullopt;
            elements.push_back(std::move(*element));
        }
        return XPCValue(std::move(elements));
    }

    std::optional<XPCValue> dictionary(std::size_t depth)
    {
        if (depth >= limits_.maxDepth)
            return fail("nested too deeply");
        std::uint64_t count;
        // An entry takes at least 5 bytes: a 4-byte length for an empty key and the tag of its
        // value. With 12 bytes left, a count of 2 passes and 3 fails.
        if (!uint(count, 4) || count > remaining() / 5)
            return fail("bad dictionary count");
        XPCValue::Dictionary entries;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string key;
            if (!bytesField(key))
                return fail("truncated key");
            // Comparing with the last key alone is enough, since the earlier ones ascend; equality
            // is refused too, so no key repeats. It also makes end() the right hint for the
            // insertion below.
            if (!entries.empty() && key <= entries.rbegin()->first)
                return fail("keys out of order");
            if (!take(mapEntryCost + key.size()))
                return fail("decodes too large");
            auto element = value(depth + 1);
            if (!element)
                return std::nullopt;
            entries.emplace_hint(entries.end(), std::move(key), std::move(*element));
        }
        return XPCValue(std::move(entries));
    }

    std::size_t remaining() const { return input_.size() - position_; }

    // Counts `bytes` more of decoded memory; false past the limit.
    bool take(std::size_t bytes)
    {
        size_ += bytes;
        return size_ <= limits_.maxDecodedSize;
    }

    // A map node: its key and its links, beside the value counted on its own.
    static constexpr std::size_t mapEntryCost = sizeof(std::string) + 4 * sizeof(void*);

    bool byte(std::uint8_t& out)
    {
        if (remaining() < 1)
            return false;
        out = static_cast<std::uint8_t>(input_[position_++]);
        return true;
    }

    // Checks the room first, so a failed read leaves the position where it was. The bytes 01 02
    // give 1 * 256 + 2 = 258.
    bool uint(std::uint64_t& out, int bytes)
    {
        if (remaining() < static_cast<std::size_t>(bytes))
            return false;
        out = 0;
        for (int i = 0; i < bytes; ++i)
            out = (out << 8) | static_cast<std::uint8_t>(input_[position_++]);
        return true;
    }

    bool bytesField(std::string& out)
    {
        std::uint64_t length;
        // Checked before the copy, so a false length cannot ask for more memory than the payload
        // has bytes.
        if (!uint(length, 4) || length > remaining())
            return false;
        out.assign(input_.substr(position_, length));
        position_ += length;
        return true;
    }

    // Keeps the first reason, the one nearest the cause. Returning nullopt_t lets callers fail and
    // return in one statement.
    std::nullopt_t fail(const char* why)
    {
        if (error_.empty())
            error_ = why;
        return std::nullopt;
    }

    std::string_view input_;
    const CodecLimits& limits_;
    std::size_t position_ = 0;
    std::size_t values_ = 0;
    std::size_t size_ = 0;
    std::string error_;
};

}  // namespace

std::string Codec::encode(const XPCValue& value)
{
    std::string out;
    encodeInto(out, value);
    return out;
}

std::optional<std::string> Codec::encodeFrame(const XPCValue& value, const CodecLimits& limits)
{
    // Reserves the header's place so the payload is encoded right behind it and needs no second
    // copy. A 10-byte payload gives a 14-byte frame starting 00 00 00 0a.
    std::string frame(headerSize, '\0');
    encodeInto(frame, value);
    const std::size_t length = frame.size() - headerSize;
    // The second test holds even if maxFrameSize is raised past 32 bits. It covers the counts
    // inside as well, since each counted item takes at least one byte.
    if (length > limits.maxFrameSize || length > UINT32_MAX)
        return std::nullopt;
    std::string header;
    putUInt(header, length, headerSize);
    frame.replace(0, headerSize, header);
    return frame;
}

std::optional<std::size_t> Codec::frameLength(std::string_view header, const CodecLimits& limits)
{
    if (header.size() != headerSize)
        return std::nullopt;
    std::size_t length = 0;
    // The cast keeps a byte of 80 hex or more from being sign-extended into the higher bits. The
    // header 00 00 01 00 gives 256.
    for (char c : header)
        length = (length << 8) | static_cast<std::uint8_t>(c);
    if (length > limits.maxFrameSize)
        return std::nullopt;
    return length;
}

Codec::Decoded Codec::decode(std::string_view payload, const CodecLimits& limits)
{
    if (payload.size() > limits.maxFrameSize)
        return {std::nullopt, "frame too large"};
    Reader reader(payload, limits);
    auto value = reader.value(0);
    if (!value)
        return {std::nullopt, reader.error()};
    // A payload is exactly one value, so leftover bytes mean the two ends disagree on the format.
    if (!reader.atEnd())
        return {std::nullopt, "trailing bytes"};
    return {std::move(value), {}, reader.size()};
}

}  // namespace platform

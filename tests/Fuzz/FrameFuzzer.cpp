// libFuzzer entry: one input is a frame as it arrives on a socket (header, then payload).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/XPC/Codec.h"
#include "Platform/XPC/Message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform;
    CodecLimits limits;
    limits.maxFrameSize = 1 << 16;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() < Codec::headerSize)
        return 0;
    auto length = Codec::frameLength(input.substr(0, Codec::headerSize), limits);
    if (!length || *length > input.size() - Codec::headerSize)
        return 0;
    const auto payload = input.substr(Codec::headerSize, *length);
    auto decoded = Codec::decode(payload, limits);
    if (!decoded.value)
        return 0;
    // What is accepted is canonical: it encodes back to the very bytes.
    if (Codec::encode(*decoded.value) != payload)
        std::abort();
    Message::fromValue(std::move(*decoded.value));
    return 0;
}

// Writes the seed corpus of the frame fuzzer: frame_make_seeds <folder>.
#include <fstream>
#include <string>

#include "Platform/XPC/Codec.h"
#include "Platform/XPC/Endpoint.h"
#include "Platform/XPC/Message.h"

using namespace platform;

int main(int argc, char** argv)
{
    if (argc != 2)
        return 64;
    const std::string folder = argv[1];
    // FrameFuzzer takes header and payload as one input and caps the frame at 1 << 16 bytes, so a
    // seed must stay within that to reach its decoder.
    auto save = [&](const std::string& name, const Message& message) {
        std::ofstream(folder + "/" + name, std::ios::binary) << *Codec::encodeFrame(message.toValue(), CodecLimits{});
    };
    Message request;
    request.callId = 0;
    request.requestId = 12;
    request.method = "operationWithFolders:progress:type:moduleIndex:";
    // The hex escape ends at the percent sign: the second key holds byte 0xff, which is never
    // valid UTF-8, then the plain characters %2F.
    request.arguments = {XPCValue::Dictionary{{"/home/u/.cache/a", XPCValue::Array{0, 1}},
                                              {"/home/u/\xff%2F", XPCValue::Array{0, 2, 3}}},
                         XPCValue(XPCObjectRef{nullptr, nullptr, 1}), std::int64_t{1}, std::int64_t{0}};
    save("invoke-delete", request);

    Message progress;
    // Matches the 1 in the request's object reference.
    progress.target = 1;
    progress.method = "processedWithUrl:size:moduleIndex:";
    progress.arguments = {"/home/u/.cache/a", std::int64_t{4096}, std::int64_t{-1}};
    save("invoke-progress", progress);

    Message reply;
    reply.kind = Message::Kind::reply;
    reply.callId = 3;
    // The data value needs its explicit length of 2, since its first byte is NUL and the literal
    // alone would give an empty string.
    reply.arguments = {Endpoint{"/run/helper/helper.sock"}.toValue(), true, 2.5, std::uint64_t{7}, XPCValue(),
                       XPCValue::data(std::string("\0\1", 2))};
    save("reply-every-kind", reply);

    Message error;
    error.kind = Message::Kind::replyError;
    error.callId = 4;
    // Code and text travel in their own fields, so arguments stays empty.
    error.errorCode = 2;
    error.error = "the reply was dropped unanswered";
    save("reply-error", error);
    return 0;
}

/*
 * Pins down the binary encoding of XPC values and the messages built on it. Values are encoded,
 * decoded and compared for content and kind; hand-written payloads must be refused with a telling
 * error; and limits on frame size, number of values, nesting and decoded size are tried around
 * their edges. Seeded random mutations then check that accepted input encodes back to exactly the
 * same bytes. Message tests do the same one level up, where a well-formed value can still have the
 * wrong shape.
 */
#include <gtest/gtest.h>

#include <random>

#include "Platform/XPC/Codec.h"
#include "Platform/XPC/Message.h"

using platform::Codec;
using platform::CodecLimits;
using platform::Message;
using platform::XPCValue;

namespace {

// A failed decode is recorded with its error and a default value returned, so the caller goes on
// to a failing comparison instead of reading an empty optional.
XPCValue roundTrip(const XPCValue& value)
{
    auto decoded = Codec::decode(Codec::encode(value), CodecLimits{});
    EXPECT_TRUE(decoded.value) << decoded.error;
    return decoded.value.value_or(XPCValue());
}

// A request as the privileged road carries it: paths to index lists, one not valid UTF-8.
XPCValue sampleRequest()
{
    // The byte string gets an explicit length of 2, as its zero byte would otherwise end it. The
    // empty key with a null value covers the smallest dictionary entry.
    return XPCValue::Dictionary{
        {"/home/u/.cache/caf\xc3\xa9", XPCValue::Array{0, 3}},
        {"/home/u/bad\xff\xfe name%2F", XPCValue::Array{1, 2, 7}},
        {"nested", XPCValue::Array{XPCValue::Dictionary{{"", nullptr}}, XPCValue::data(std::string("\0\x01", 2))}},
    };
}

// Four bytes, highest first: 65 becomes 00 00 00 41 in hex.
std::string header(std::uint32_t length)
{
    return {static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
            static_cast<char>(length)};
}

}  // namespace

TEST(Codec, RoundTripsEveryKind)
{
    // The list favours edges: both integer extremes, empty strings and containers, and text with a
    // zero byte inside, which needs its length given.
    const std::vector<XPCValue> values = {
        XPCValue(),
        true,
        false,
        std::int64_t{-1},
        INT64_MIN,
        std::uint64_t{UINT64_MAX},
        -0.5,
        1e300,
        "",
        std::string("a\0b", 3),
        XPCValue::data(""),
        XPCValue::data(std::string("\xff\x00", 2)),
        XPCValue::Array{},
        XPCValue::Dictionary{},
        sampleRequest(),
    };
    for (const auto& value : values) {
        auto back = roundTrip(value);
        EXPECT_EQ(back, value) << XPCValue::typeName(value.type());
        // The kind is compared on its own, so a value that came back equal but as another type
        // would still fail.
        EXPECT_EQ(back.type(), value.type());
    }
    // Data and strings with the same bytes stay apart; signed and unsigned too.
    EXPECT_EQ(roundTrip(XPCValue::data("x")).type(), XPCValue::Type::Data);
    EXPECT_EQ(roundTrip(std::uint64_t{5}).type(), XPCValue::Type::UInt64);
}

TEST(Codec, PathsStayByteExact)
{
    // Mixes stray and cut-off UTF-8 sequences, percent escapes and one valid four-byte character.
    // It travels once as a dictionary key and once as a plain string, and neither way may repair
    // or unescape it.
    const std::string path = "/tmp/\x80\xc3(\xe2\x82 %20 %2F \xf0\x9f\x98\x80";
    auto back = roundTrip(XPCValue::Dictionary{{path, XPCValue::Array{1}}});
    ASSERT_EQ(back.asDictionary().size(), 1u);
    EXPECT_EQ(back.asDictionary().begin()->first, path);
    EXPECT_EQ(roundTrip(path).asString(), path);
}

TEST(Codec, ObjectsTravelByIdentifier)
{
    // The identifier 42 is what crosses; decoding alone yields no proxy, since there is no
    // connection here to make one.
    auto back = roundTrip(XPCValue(platform::XPCObjectRef{nullptr, nullptr, 42}));
    ASSERT_EQ(back.type(), XPCValue::Type::Object);
    EXPECT_EQ(back.asObject().wireId, 42u);
    EXPECT_EQ(back.asProxy(), nullptr);
}

TEST(Codec, RejectsMalformedPayloads)
{
    const std::string valid = Codec::encode(sampleRequest());
    struct Case {
        const char* name;
        std::string payload;
        const char* error;
    };
    // Five bytes open an array holding one element, so 40 repeats nest 40 arrays around the final
    // zero byte. The default depth limit must lie below that.
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += std::string("\x07\x00\x00\x00\x01", 5);
    deep += '\0';
    // Containers and strings start with a tag byte and a four-byte count or length. The string
    // case claims 0x1000 = 4096 bytes but brings 3, and the array claims over four billion
    // elements with one byte left, so counts must be checked against the remaining input. The
    // two-key dictionaries differ only in their keys: b before a, and a twice, so keys must
    // strictly ascend. Literals are split where a letter such as b or a would otherwise be read as
    // part of a hex escape.
    const std::vector<Case> cases = {
        {"empty", "", "truncated"},
        {"truncated", valid.substr(0, valid.size() - 1), "truncated"},
        {"trailing byte", valid + '\0', "trailing"},
        {"unknown tag", "\x0b", "unknown tag"},
        {"bool out of range", std::string("\x01\x02", 2), "bad bool"},
        {"short integer", std::string("\x02\x00\x00", 3), "truncated integer"},
        {"string longer than frame", std::string("\x05\x00\x00\x10\x00" "abc", 8), "truncated string"},
        {"array count beyond frame", std::string("\x07\xff\xff\xff\xff\x00", 6), "bad array count"},
        {"dictionary count beyond frame", std::string("\x08\x00\x01\x00\x00", 5), "bad dictionary count"},
        {"keys out of order", std::string("\x08\x00\x00\x00\x02"
                                          "\x00\x00\x00\x01" "b" "\x00"
                                          "\x00\x00\x00\x01" "a" "\x00", 17), "out of order"},
        {"repeated key", std::string("\x08\x00\x00\x00\x02"
                                     "\x00\x00\x00\x01" "a" "\x00"
                                     "\x00\x00\x00\x01" "a" "\x00", 17), "out of order"},
        {"null object identifier", std::string("\x09\0\0\0\0\0\0\0\0", 9), "bad object identifier"},
        {"nested too deeply", deep, "nested too deeply"},
    };
    for (const auto& c : cases) {
        auto decoded = Codec::decode(c.payload, CodecLimits{});
        EXPECT_FALSE(decoded.value) << c.name;
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.name << ": " << decoded.error;
    }
}

TEST(Codec, EnforcesSizeLimits)
{
    CodecLimits limits;
    limits.maxFrameSize = 64;
    limits.maxValues = 10;
    // A text of 100 bytes cannot fit a frame of 64. The length bound is inclusive: 64 is read, 65
    // refused.
    EXPECT_FALSE(Codec::encodeFrame(std::string(100, 'x'), limits));
    EXPECT_FALSE(Codec::frameLength(header(65), limits));
    EXPECT_EQ(Codec::frameLength(header(64), limits), 64u);
    EXPECT_FALSE(Codec::decode(std::string(65, '\0'), limits).value);
    // The array counts as a value itself: ten elements make 11 and are refused, nine make 10 and
    // just pass. Both payloads are far below 64 bytes, so the value limit alone decides.
    EXPECT_FALSE(Codec::decode(Codec::encode(XPCValue::Array(10, XPCValue())), limits).value);
    EXPECT_TRUE(Codec::decode(Codec::encode(XPCValue::Array(9, XPCValue())), limits).value);

    auto frame = Codec::encodeFrame(sampleRequest(), CodecLimits{});
    ASSERT_TRUE(frame);
    // The length in the header covers the payload without the four header bytes.
    EXPECT_EQ(Codec::frameLength(frame->substr(0, 4), CodecLimits{}), frame->size() - 4);
}

// The bound is on what a frame decodes to, not on its bytes: empty containers of a few bytes
// each decode to tens of bytes, while a string of the same encoded size decodes to about itself.
TEST(Codec, RefusesAFrameThatDecodesToMoreThanItsLimit)
{
    CodecLimits limits;
    limits.maxDecodedSize = 1 << 20;
    // Each empty array takes five bytes, so with the outer header this is 500005 bytes, under the
    // 1048576 allowed. Only the decoded size can get it refused, while the text of equal length
    // passes under the same limits.
    const std::string containers = Codec::encode(XPCValue::Array(100000, XPCValue::Array{}));
    const std::string text = Codec::encode(std::string(containers.size(), 'x'));
    const auto refused = Codec::decode(containers, limits);
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(refused.error, "decodes too large");
    const auto read = Codec::decode(text, limits);
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_GE(read.size, containers.size());
    EXPECT_LT(read.size, limits.maxDecodedSize);
    // The default bound takes a request of many paths, as the largest clean sends.
    XPCValue::Dictionary paths;
    // The number differs in each path, so none is a duplicate and the loop ends after 60000
    // rounds.
    for (int i = 0; paths.size() < 60000; ++i)
        paths.emplace("/home/user/.cache/thumbnails/large/" + std::to_string(1000000 + i) + ".png", XPCValue::Array{0, 0});
    EXPECT_TRUE(Codec::decode(Codec::encode(paths), CodecLimits{}).value);
}

// Random mutations of valid payloads and random bytes: decoding never crashes, and whatever it
// accepts encodes back to the same bytes (the encoding is canonical).
TEST(Codec, SurvivesMutatedInput)
{
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(20240601);
    Message message;
    message.callId = 7;
    message.method = "operationWithFolders:type:moduleIndex:";
    message.arguments = {sampleRequest(), std::int64_t{1}, std::int64_t{-2}};
    const std::vector<std::string> seeds = {Codec::encode(message.toValue()), Codec::encode(sampleRequest())};
    CodecLimits limits;
    limits.maxDepth = 8;
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string input = seeds[round % seeds.size()];
        const int edits = 1 + random() % 4;
        // Erasing or cutting can leave nothing, and a remainder by zero would be undefined, so the
        // edits stop at an empty input.
        for (int e = 0; e < edits && !input.empty(); ++e) {
            const std::size_t at = random() % input.size();
            switch (random() % 4) {
            case 0: input[at] = static_cast<char>(random()); break;
            case 1: input.erase(at, 1 + random() % 8); break;
            case 2: input.insert(at, 1, static_cast<char>(random())); break;
            case 3: input.resize(at); break;
            }
        }
        // Every tenth round drops the mutated payload for 0 to 63 random bytes, which no longer
        // resemble a message.
        if (round % 10 == 0) {
            input.resize(random() % 64);
            for (auto& c : input)
                c = static_cast<char>(random());
        }
        auto decoded = Codec::decode(input, limits);
        if (decoded.value) {
            ++accepted;
            EXPECT_EQ(Codec::encode(*decoded.value), input);
            // The result does not matter here, only that any accepted value can be handed over. It
            // comes after the comparison because it moves the value away.
            Message::fromValue(std::move(*decoded.value));
        }
    }
    // Without an accepted input the check for identical bytes would never have run.
    EXPECT_GT(accepted, 0);
}

TEST(Message, RoundTripsAndRejectsWrongShapes)
{
    Message invoke;
    invoke.callId = 3;
    invoke.requestId = 99;
    invoke.target = 2;
    invoke.method = "processedWithUrl:size:moduleIndex:";
    // The arguments mix a string with zero and negative integers, and the kind is left unset
    // because invoke is the default.
    invoke.arguments = {"/a", std::int64_t{0}, std::int64_t{-1}};
    auto back = Message::fromValue(invoke.toValue());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, Message::Kind::invoke);
    EXPECT_EQ(back->callId, 3u);
    EXPECT_EQ(back->requestId, 99u);
    EXPECT_EQ(back->target, 2u);
    EXPECT_EQ(back->method, invoke.method);
    EXPECT_EQ(back->arguments, invoke.arguments);

    Message error;
    error.kind = Message::Kind::replyError;
    error.callId = 5;
    error.errorCode = 2;
    error.error = "dropped";
    auto errorBack = Message::fromValue(error.toValue());
    ASSERT_TRUE(errorBack);
    EXPECT_EQ(errorBack->error, "dropped");
    EXPECT_EQ(errorBack->errorCode, 2);

    // Replaces one field of an otherwise valid message, so a refusal is down to that field alone.
    auto withField = [&](const char* key, XPCValue value) {
        auto fields = invoke.toValue().asDictionary();
        fields[key] = std::move(value);
        return XPCValue(fields);
    };
    Message replyWithoutCall;
    replyWithoutCall.kind = Message::Kind::reply;
    EXPECT_FALSE(Message::fromValue(replyWithoutCall.toValue()));
    EXPECT_FALSE(Message::fromValue(XPCValue::Array{}));
    EXPECT_FALSE(Message::fromValue(withField("k", std::int64_t{9})));
    EXPECT_FALSE(Message::fromValue(withField("m", std::int64_t{1})));
    EXPECT_FALSE(Message::fromValue(withField("a", XPCValue::Dictionary{})));
    EXPECT_FALSE(Message::fromValue(withField("c", std::int64_t{1})));
}

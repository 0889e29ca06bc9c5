#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>

// Small files that declare pictures of many megapixels, made without holding their pixels.
namespace imagingtest {

namespace huge {

inline std::string be32(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

inline std::string le32(std::uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(std::uint32_t(data.size())) + body + be32(std::uint32_t(crc));
}

}  // namespace huge

// A PNG of one grey-ish colour: `colourType` and `bitDepth` as PNG numbers them (0 grey, 2 RGB,
// 3 palette, 4 grey with alpha, 6 RGBA), Adam7-interlaced when asked.
inline std::string solidPng(int width, int height, int colourType, int bitDepth, bool interlaced) {
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    z_stream stream{};
    deflateInit(&stream, 6);
    std::string compressed;
    const auto deflateRows = [&](int rowWidth, int rows) {
        if (rowWidth <= 0 || rows <= 0) return;
        const std::string row =
            std::string(1, '\0') + std::string((std::size_t(rowWidth) * channels * bitDepth + 7) / 8, '\x7f');
        char out[65536];
        for (int y = 0; y < rows; ++y) {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
            stream.avail_in = uInt(row.size());
            while (stream.avail_in > 0) {
                stream.next_out = reinterpret_cast<Bytef*>(out);
                stream.avail_out = sizeof out;
                deflate(&stream, Z_NO_FLUSH);
                compressed.append(out, sizeof out - stream.avail_out);
            }
        }
    };
    if (!interlaced) {
        deflateRows(width, height);
    } else {
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& [x0, y0, dx, dy] : passes) deflateRows((width - x0 + dx - 1) / dx, (height - y0 + dy - 1) / dy);
    }
    char out[65536];
    int state = Z_OK;
    while (state != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        state = deflate(&stream, Z_FINISH);
        compressed.append(out, sizeof out - stream.avail_out);
    }
    deflateEnd(&stream);
    const std::string header = huge::be32(std::uint32_t(width)) + huge::be32(std::uint32_t(height)) + char(bitDepth) +
                               char(colourType) + '\0' + '\0' + char(interlaced ? 1 : 0);
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += std::string(3, char(i));
    return std::string("\x89PNG\r\n\x1a\n", 8) + huge::pngChunk("IHDR", header) +
           (colourType == 3 ? huge::pngChunk("PLTE", palette) : "") + huge::pngChunk("IDAT", compressed) +
           huge::pngChunk("IEND", "");
}

// Whether the picture decoders are bounded in the address space they may take: not under the
// address sanitizer, which maps terabytes of shadow memory up front. Their bombs then take their
// full gigabytes, and are not tried.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool decodersBounded = false;
#else
inline constexpr bool decodersBounded = true;
#endif

// A 64 x 64 PNG whose header is followed by `chunks` compressed text chunks (zTXt, or iTXt when
// `international`), each inflating to `inflated` bytes: a file of a few hundred kilobytes whose
// reader keeps gigabytes of text before it tells the picture's size.
inline std::string pngWithTextBombs(int chunks, std::size_t inflated, bool international) {
    const std::string text(inflated, 'a');
    std::string packed(compressBound(uLong(text.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
              uLong(text.size()), 9);
    packed.resize(packedSize);
    const std::string plain = solidPng(64, 64, 6, 8, false);
    constexpr std::size_t afterHeader = 8 + 12 + 13;
    std::string bombs;
    for (int i = 0; i < chunks; ++i) {
        const std::string keyword = "note " + std::to_string(i) + '\0';
        bombs += international ? huge::pngChunk("iTXt", keyword + '\1' + '\0' + '\0' + '\0' + packed)
                               : huge::pngChunk("zTXt", keyword + '\0' + packed);
    }
    return plain.substr(0, afterHeader) + bombs + plain.substr(afterHeader);
}

// Writes bits to a lossless WebP's stream, least significant first.
class WebpBits {
public:
    void put(std::uint32_t value, int length) {
        pending_ |= std::uint64_t(value) << count_;
        count_ += length;
        while (count_ >= 8) {
            bytes_ += char(pending_ & 0xFF);
            pending_ >>= 8;
            count_ -= 8;
        }
    }
    // A prefix code of the one 8-bit `symbol`, which then takes no bits.
    void singleSymbolCode(std::uint32_t symbol) { put(1, 1), put(0, 1), put(1, 1), put(symbol, 8); }
    // A prefix code of the one symbol 0, written in a single bit.
    void zeroCode() { put(1, 1), put(0, 1), put(0, 1), put(0, 1); }
    // A prefix code giving each of the first 256 of `alphabet` symbols 8 bits, the rest none.
    void byteCode(int alphabet) {
        put(0, 1);
        put(12 - 4, 4);  // code length codes for 17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7, 8
        for (const int length : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}) put(std::uint32_t(length), 3);
        put(0, 1);  // a length for every symbol
        for (int symbol = 0; symbol < alphabet; ++symbol) put(symbol < 256 ? 1 : 0, 1);
    }
    // `symbol` of a byteCode: its code is the symbol, most significant bit first.
    void byteSymbol(std::uint32_t symbol) {
        for (int bit = 7; bit >= 0; --bit) put((symbol >> bit) & 1, 1);
    }
    std::string losslessWebp() {
        if (count_ > 0) put(0, 8 - count_);
        std::string bits = bytes_;
        if (bits.size() % 2) bits += '\0';
        const std::string chunk = "VP8L" + huge::le32(std::uint32_t(bits.size())) + bits;
        return "RIFF" + huge::le32(std::uint32_t(4 + chunk.size())) + "WEBP" + chunk;
    }

private:
    std::string bytes_;
    std::uint64_t pending_ = 0;
    int count_ = 0;
};

// A lossless WebP of 1024 x 1024 whose meta image names 65,536 groups of prefix codes, one per 4 x 4
// block, each of single symbols: a few hundred kilobytes whose decoder keeps every group's tables.
inline std::string manyCodeGroupsWebp() {
    constexpr int side = 1024, blocks = side / 4;
    WebpBits bits;
    bits.put(0x2F, 8);
    bits.put(side - 1, 14), bits.put(side - 1, 14);
    bits.put(0, 1), bits.put(0, 3);  // no alpha, version 0
    bits.put(0, 1), bits.put(0, 1);  // no transform, no colour cache
    bits.put(1, 1), bits.put(0, 3);  // a meta image of 4 x 4 blocks
    // The meta image: a group number in each pixel's red and green, every number once.
    bits.put(0, 1);  // no colour cache
    bits.byteCode(256 + 24);
    bits.byteCode(256);
    for (int code = 0; code < 3; ++code) bits.zeroCode();
    for (int group = 0; group < blocks * blocks; ++group) {
        bits.byteSymbol(std::uint32_t(group) & 0xFF);
        bits.byteSymbol(std::uint32_t(group) >> 8);
    }
    for (int group = 0; group < blocks * blocks; ++group)
        for (int code = 0; code < 5; ++code) bits.zeroCode();
    return bits.losslessWebp();
}

// A lossless WebP of one opaque colour in a few dozen bytes: every prefix code has a single symbol,
// so its pixels take no bits at all.
inline std::string solidLosslessWebp(int width, int height) {
    WebpBits bits;
    bits.put(0x2F, 8);  // signature
    bits.put(std::uint32_t(width - 1), 14);
    bits.put(std::uint32_t(height - 1), 14);
    bits.put(0, 1);  // no alpha
    bits.put(0, 3);  // version
    bits.put(0, 1);  // no transform
    bits.put(0, 1);  // no colour cache
    bits.put(0, 1);  // no meta prefix codes
    for (const std::uint32_t symbol : {0x80u, 0x40u, 0x20u, 0xFFu})
        bits.singleSymbolCode(symbol);  // green, red, blue, alpha
    bits.zeroCode();                    // distance
    return bits.losslessWebp();
}

// A progressive JPEG of one colour, width x height (whose 8 x 8 blocks are a multiple of 16,384),
// of `components` components (1 grey, 3 colour), whose one refinement scan of every coefficient is
// repeated `refinements` times: a file of a few hundred kilobytes of which each scan makes the
// decoder pass over every block again.
inline std::string slowProgressiveJpeg(int width, int height, int refinements, int components = 1) {
    const std::uint32_t blocks = std::uint32_t(width / 8) * std::uint32_t(height / 8);
    const auto segment = [](char marker, const std::string& body) {
        const std::size_t length = body.size() + 2;
        return std::string{'\xFF', marker, char(length >> 8), char(length & 0xFF)} + body;
    };
    std::string frame{'\x08', char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF),
                      char(components)};
    for (int c = 1; c <= components; ++c) frame += std::string{char(c), '\x11', '\0'};
    // One Huffman code of one bit for each table: a DC difference of 0, and a run of 16,384 blocks
    // with nothing (EOB14), which each AC scan tells in 15 zero bits.
    const std::string oneCode = std::string(1, '\1') + std::string(15, '\0');
    std::string jpeg = std::string("\xFF\xD8", 2) + segment('\xDB', std::string(1, '\0') + std::string(64, '\1')) +
                       segment('\xC2', frame) + segment('\xC4', std::string(1, '\x00') + oneCode + std::string(1, '\x00')) +
                       segment('\xC4', std::string(1, '\x10') + oneCode + std::string(1, '\xE0'));
    const std::string runs((blocks / 16384 * 15 + 7) / 8, '\0');
    for (int c = 1; c <= components; ++c) {
        const auto scan = [&](char start, char end, char approximation) {
            return segment('\xDA', std::string{'\1', char(c), '\0', start, end, approximation});
        };
        jpeg += scan('\0', '\0', '\0') + std::string(blocks / 8, '\0');  // every DC difference 0
        jpeg += scan('\1', '\x3F', '\1') + runs;                         // the first AC pass, at half
        for (int i = 0; i < refinements; ++i) jpeg += scan('\1', '\x3F', '\x10') + runs;
    }
    return jpeg + std::string("\xFF\xD9", 2);
}

}  // namespace imagingtest

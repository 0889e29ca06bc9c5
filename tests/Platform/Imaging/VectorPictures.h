#pragma once
#include <zlib.h>

#include <array>
#include <string>

namespace imagingtest {

// An SVG of `paths` triangles of `shapes` kinds, each its own element: drawing it costs by its
// elements, whatever size it is drawn at (600,000 of them take most of a minute and gigabytes).
inline std::string svgOfPaths(int paths, int shapes) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">";
    for (int i = 0; i < paths; ++i)
        svg +=
            "<path d=\"M" + std::to_string(i % shapes) + " 1 L900 " + std::to_string(i % shapes % 900) + " L1 900 Z\"/>";
    return svg + "</svg>";
}

// `text` in the gzip format, as an .svgz holds its SVG.
inline std::string gzipped(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    std::string packed;
    std::array<unsigned char, 1 << 16> out;
    int status = Z_OK;
    do {
        stream.next_out = out.data();
        stream.avail_out = out.size();
        status = deflate(&stream, Z_FINISH);
        packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    } while (status == Z_OK);
    deflateEnd(&stream);
    return packed;
}

}  // namespace imagingtest

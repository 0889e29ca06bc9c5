#include "App/Service/Finders/DHAAlgorithm.h"

#include "Platform/Imaging/ImageReader.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sweepora {

std::optional<std::vector<int>> DHAAlgorithm::grayImage(const std::string& path, int32_t imageWidth,
                                                        int32_t imageHeight, platform::FilePreview::RendererShare* share) {
    return std::move(grayImages(std::span(&path, 1), imageWidth, imageHeight, share).front());
}

std::vector<std::optional<std::vector<int>>> DHAAlgorithm::grayImages(std::span<const std::string> paths,
                                                                      int32_t imageWidth, int32_t imageHeight,
                                                                      platform::FilePreview::RendererShare* share) {
    const platform::ImageReader::Size size{imageWidth, imageHeight};
    const auto images = platform::ImageReader::decodeScaled(paths, std::span(&size, 1), share);
    std::vector<std::optional<std::vector<int>>> hashes(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (images[i]) hashes[i] = differenceHash(images[i]->front());
    return hashes;
}

namespace {

// Red, green and blue's shares of a grey level.
constexpr double greyWeights[] = {0.30, 0.59, 0.11};

// The difference hash of `image` under the grey levels `level` gives its pixels.
template <class Level>
std::vector<int> hashOf(const platform::RGBAImage& image, Level level) {
    std::vector<int> hash;
    if (image.width < 2 || image.height < 1) return hash;
    hash.reserve(static_cast<std::size_t>(image.width - 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* p = image.pixel(0, y);
        auto left = level(p);
        for (int x = 1; x < image.width; ++x) {
            p += 4;
            const auto current = level(p);
            hash.push_back(left > current ? 1 : 0);
            left = current;
        }
    }
    return hash;
}

// The grey level without the truncation of each product: in a faint picture, neighbours differ by
// about as much as that truncation (up to two levels), which flips the bits of an edited copy.
float exactGrey(const std::uint8_t* p) {
    return static_cast<float>(greyWeights[0] * p[0] + greyWeights[1] * p[1] + greyWeights[2] * p[2]);
}

}  // namespace

std::vector<int> DHAAlgorithm::differenceHash(const platform::RGBAImage& image) {
    return hashOf(image, [](const std::uint8_t* p) { return grey(p[0], p[1], p[2]); });
}

std::vector<int> DHAAlgorithm::exactHash(const platform::RGBAImage& image) { return hashOf(image, exactGrey); }

namespace {
constexpr int signatureSide = 16;
}  // namespace

std::optional<DHAAlgorithm::Look> DHAAlgorithm::look(const std::string& path, platform::FilePreview::RendererShare* share) {
    return std::move(looks(std::span(&path, 1), share).front());
}

std::vector<std::optional<DHAAlgorithm::Look>> DHAAlgorithm::looks(std::span<const std::string> paths,
                                                                   platform::FilePreview::RendererShare* share) {
    constexpr platform::ImageReader::Size sizes[] = {{9, 8}, {signatureSide, signatureSide}};
    const auto images = platform::ImageReader::decodeScaled(paths, sizes, share);
    std::vector<std::optional<Look>> looks(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!images[i]) continue;
        const auto& finer = (*images[i])[1];
        Look& look = looks[i].emplace(Look{differenceHash((*images[i])[0]), {}});
        look.finer.signature = signatureOf(finer, &look.finer.spread);
        look.finer.colours = coloursOf(finer);
        look.finer.exactHash = exactHash((*images[i])[0]);
    }
    return looks;
}

DHAAlgorithm::Signature DHAAlgorithm::signatureOf(const platform::RGBAImage& image, float* spreadOut) {
    Signature levels;
    levels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) levels.push_back(exactGrey(image.pixel(x, y)));
    if (levels.empty()) return levels;
    double mean = 0;
    for (const float level : levels) mean += level;
    mean /= static_cast<double>(levels.size());
    double spread = 0;
    for (const float level : levels) spread += (level - mean) * (level - mean);
    spread = std::sqrt(spread / static_cast<double>(levels.size()));
    if (spreadOut) *spreadOut = static_cast<float>(spread);
    for (float& level : levels) level = spread < 1e-6 ? 0.0f : static_cast<float>((level - mean) / spread);
    return levels;
}

double DHAAlgorithm::likeness(const Signature& a, const Signature& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    // A small mark (a date stamp, a logo) changes a few cells by much: the cells that differ most are
    // left out, so that such a mark costs no more than the rest of the picture allows.
    std::vector<std::size_t> cells(a.size());
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = i;
    const std::size_t kept = cells.size() - cells.size() / 32;
    const auto gap = [&](std::size_t i) { return std::abs(a[i] - b[i]); };
    std::nth_element(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(kept) - 1, cells.end(),
                     [&](std::size_t x, std::size_t y) { return gap(x) < gap(y); });
    cells.resize(kept);
    double meanA = 0, meanB = 0;
    for (const auto i : cells) meanA += a[i], meanB += b[i];
    meanA /= static_cast<double>(kept), meanB /= static_cast<double>(kept);
    double product = 0, normA = 0, normB = 0;
    for (const auto i : cells) {
        const double x = a[i] - meanA, y = b[i] - meanB;
        product += x * y;
        normA += x * x;
        normB += y * y;
    }
    constexpr double flat = 1e-9;
    if (normA < flat && normB < flat) return 1;
    if (normA < flat || normB < flat) return 0;
    return product / std::sqrt(normA * normB);
}

namespace {
constexpr int colourBlocks = 4;
}  // namespace

DHAAlgorithm::Colours DHAAlgorithm::coloursOf(const platform::RGBAImage& image) {
    Colours colours(colourBlocks * colourBlocks * 3, 0.0f);
    if (image.width < 1 || image.height < 1) return colours;
    std::vector<int> counts(colourBlocks * colourBlocks, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int block = y * colourBlocks / image.height * colourBlocks + x * colourBlocks / image.width;
            const std::uint8_t* p = image.pixel(x, y);
            for (int c = 0; c < 3; ++c) colours[static_cast<std::size_t>(block * 3 + c)] += p[c];
            ++counts[static_cast<std::size_t>(block)];
        }
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] /= static_cast<float>(std::max(1, counts[i / 3]));
    return colours;
}

namespace {

constexpr double lightestDarkening = 0.75, hueTolerance = 0.1;
// The light of a near-black picture is mostly noise: a few levels are added to both.
constexpr double lightNoise = 8;

// A block's shares of red, green and blue; a dark block's hue counts less, as re-encoding moves it most.
std::array<double, 3> sharesOf(const float* block) {
    constexpr double dark = 24;
    const double sum = block[0] + block[1] + block[2] + 3 * dark;
    return {(block[0] + dark) / sum, (block[1] + dark) / sum, (block[2] + dark) / sum};
}

// Whether the one light (lightOf) is at least three quarters of the other.
bool lightsAlike(double a, double b) {
    return std::min(a, b) + lightNoise >= lightestDarkening * (std::max(a, b) + lightNoise);
}

// Whether the blocks' hues (their shares of red, green and blue) are alike on average and the one
// picture at least three quarters as light as the other: copies re-encoded, marked or brightened in
// a way that also moves their colours. The bench's copies of one picture differ in hue by 0.07 at
// most, neighbouring hues 30 degrees apart by 0.16 or more.
bool sameHues(const DHAAlgorithm::Colours& a, const DHAAlgorithm::Colours& b) {
    const std::size_t blocks = a.size() / 3;
    double hueGap = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const auto x = sharesOf(&a[block * 3]), y = sharesOf(&b[block * 3]);
        for (int c = 0; c < 3; ++c) hueGap += std::abs(x[c] - y[c]);
    }
    return hueGap / static_cast<double>(blocks) <= hueTolerance &&
           lightsAlike(DHAAlgorithm::lightOf(a), DHAAlgorithm::lightOf(b));
}

// A brightness or contrast edit maps each level v of a channel to about gain * (v - 128) + 128 +
// shift, clipped to 0-255, with one gain for every channel and shifts that differ little between
// channels.
using Shifts = std::array<double, 3>;
constexpr double middle = 128, top = 255, clipped = 2;

// The widest of the channels' average gaps between `to`'s levels and `from`'s mapped so (one
// channel off, as in a neighbouring hue, is not hidden by two that fit). A level at an end of `from`
// was clipped there, so a mapped level beyond it on that side is no gap; such levels are not counted.
double mappedGap(const DHAAlgorithm::Colours& from, const DHAAlgorithm::Colours& to, double gain, const Shifts& shifts) {
    std::array<double, 3> gaps{};
    std::array<int, 3> counted{};
    for (std::size_t i = 0; i < from.size(); ++i) {
        const double error = to[i] - std::clamp(gain * (from[i] - middle) + middle + shifts[i % 3], 0.0, top);
        if ((from[i] >= top - clipped && error > 0) || (from[i] <= clipped && error < 0)) continue;
        gaps[i % 3] += std::abs(error);
        ++counted[i % 3];
    }
    double widest = 0;
    for (int c = 0; c < 3; ++c) widest = std::max(widest, counted[c] ? gaps[c] / counted[c] : 0.0);
    return widest;
}

constexpr double lowestGain = 0.6, highestGain = 1.5, largestShift = 56, shiftPerGain = 100, channelDrift = 10;
constexpr double editTolerance = 7;

// Whether a mapping from `from` to `to` that two edits of one picture can make between them leaves
// a gap of at most `tolerance`: the gains 0.6 to 1.5 (contrast changed by up to a third, twice),
// the channels shifted by up to 56 levels (a fifth of the range, less beside a larger change of
// contrast) and from one another by up to 10 (more lets a dark shade pass for a neighbouring hue).
// Each channel's shift is the one that fits its levels that no clipping hid; gains 0.1 apart miss
// about one edited copy in fifty.
bool editedWithin(const DHAAlgorithm::Colours& from, const DHAAlgorithm::Colours& to, double tolerance, int edits) {
    constexpr double gainStep = 0.05;
    const double perChannel = static_cast<double>(from.size() / 3);
    for (double gain = lowestGain; gain <= highestGain + gainStep / 2; gain += gainStep) {
        Shifts shifts{}, allShifts{};
        std::array<int, 3> counted{};
        for (std::size_t i = 0; i < from.size(); ++i) {
            const double shift = to[i] - (gain * (from[i] - middle) + middle);
            allShifts[i % 3] += shift;
            if (std::min(from[i], to[i]) <= clipped || std::max(from[i], to[i]) >= top - clipped) continue;
            shifts[i % 3] += shift;
            ++counted[i % 3];
        }
        for (int c = 0; c < 3; ++c) shifts[c] = counted[c] ? shifts[c] / counted[c] : allShifts[c] / perChannel;
        const double room = std::max(0.0, edits * largestShift - shiftPerGain * std::abs(gain - 1));
        const double mean = (shifts[0] + shifts[1] + shifts[2]) / 3, common = std::clamp(mean, -room, room);
        for (double& shift : shifts) shift = common + std::clamp(shift - mean, -channelDrift, channelDrift);
        if (mappedGap(from, to, gain, shifts) <= tolerance) return true;
    }
    return false;
}

}  // namespace

bool DHAAlgorithm::sameColours(const Colours& a, const Colours& b, int edits) {
    if (a.size() != b.size() || a.empty() || a.size() % 3) return false;
    // Both ways: clipping hides most of a picture darkened or lightened much, and from the clipped
    // side nearly any dark or light picture would fit.
    return sameHues(a, b) || (editedWithin(a, b, editTolerance, edits) && editedWithin(b, a, editTolerance, edits));
}

namespace {

// How far an edit can move the mean of a channel whose levels lie `offMiddle` from 128 on average,
// between two pictures that sameColours finds the same by their levels (one edit). An edit maps a
// level v to gain * (v - 128) + 128 + shift, clipped to 0-255, which moves it by at most
// |gain - 1| * |v - 128| plus the shift's room and drift, most at gain 1 or at the furthest gain.
// The mapped levels lie within editTolerance of the other picture's on average, and a level left
// out as clipped within the larger of its move and `clipped`, which the drift exceeds.
constexpr double editedReach(double offMiddle) {
    static_assert(channelDrift >= clipped);
    const auto move = [offMiddle](double off) {
        return off * offMiddle + std::max(0.0, largestShift - shiftPerGain * off) + channelDrift;
    };
    return editTolerance + std::max(move(0), move(std::max(1 - lowestGain, highestGain - 1)));
}

// Sums in another order than the checks', and gains summed in steps, may pass a bound by a rounding.
constexpr double rounding = 1e-6;

}  // namespace

DHAAlgorithm::ColourSummary DHAAlgorithm::summaryOf(const Colours& colours) {
    ColourSummary summary{.light = lightOf(colours), .channels = {}, .hues = {}, .edited = {}};
    const std::size_t blocks = colours.size() / 3;
    std::array<double, 3> offMiddle{};
    for (std::size_t block = 0; block < blocks; ++block) {
        const auto shares = sharesOf(&colours[block * 3]);
        for (std::size_t c = 0; c < 3; ++c) {
            summary.channels[c] += colours[block * 3 + c];
            summary.hues[c] += shares[c];
            offMiddle[c] += std::abs(colours[block * 3 + c] - middle);
        }
    }
    for (std::size_t c = 0; c < 3 && blocks; ++c) {
        summary.channels[c] /= static_cast<double>(blocks);
        summary.hues[c] /= static_cast<double>(blocks);
        summary.edited[c] = editedReach(offMiddle[c] / static_cast<double>(blocks)) + rounding;
    }
    return summary;
}

std::pair<double, double> DHAAlgorithm::lightReach(const ColourSummary& summary) {
    double edited = 0;
    for (std::size_t c = 0; c < 3; ++c) edited += greyWeights[c] * summary.edited[c];
    const double lighter = summary.light + lightNoise;
    return {std::min(summary.light - edited, lightestDarkening * lighter - lightNoise - rounding),
            std::max(summary.light + edited, lighter / lightestDarkening - lightNoise + rounding)};
}

bool DHAAlgorithm::mayShareColours(const ColourSummary& a, const ColourSummary& b) {
    // The blocks' mean shares differ by no more than the blocks' shares do on average.
    double hueGap = 0;
    bool channelsNear = true;
    for (std::size_t c = 0; c < 3; ++c) {
        hueGap += std::abs(a.hues[c] - b.hues[c]);
        // The edit is checked both ways: each picture's reach bounds it.
        channelsNear = channelsNear && std::abs(a.channels[c] - b.channels[c]) <= std::min(a.edited[c], b.edited[c]);
    }
    return (hueGap <= hueTolerance + rounding && lightsAlike(a.light, b.light)) || channelsNear;
}

double DHAAlgorithm::lightOf(const Colours& colours) {
    double light = 0;
    for (std::size_t i = 0; i + 2 < colours.size(); i += 3)
        light += greyWeights[0] * colours[i] + greyWeights[1] * colours[i + 1] + greyWeights[2] * colours[i + 2];
    return colours.size() < 3 ? 0 : light / static_cast<double>(colours.size() / 3);
}

double DHAAlgorithm::colourGap(const Colours& a, const Colours& b) {
    if (a.size() != b.size() || a.size() < 3) return 0;
    double gap = 0;
    for (std::size_t i = 0; i < a.size(); ++i) gap += greyWeights[i % 3] * std::abs(a[i] - b[i]);
    return gap / static_cast<double>(a.size() / 3);
}

std::uint8_t DHAAlgorithm::grey(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<std::uint8_t>(static_cast<int>(greyWeights[0] * red) + static_cast<int>(greyWeights[1] * green) +
                                     static_cast<int>(greyWeights[2] * blue));
}

}  // namespace sweepora

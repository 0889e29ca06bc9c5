/*
 * Fills a folder with files or pictures drawn from a seed and returns which of them belong
 * together, so that a finder's answer can be compared with a known one. Duplicates are tracked by
 * content number: visible files with content and their hard links are filed under it, and numbers
 * with two or more paths become the groups. Pictures are drawn by functions that hold a scene's
 * random values and can repeat it at other sizes. Draws come from shared generators in order, so
 * an added or moved draw changes what is made after it.
 */
#include "bench/finders/FixtureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "bench/finders/PictureCopies.h"

namespace fs = std::filesystem;

namespace benchfinders {

namespace {

using Random = std::mt19937_64;

// Content number `id` of `size` bytes: a cheap deterministic stream.
std::string content(std::uint64_t id, std::size_t size) {
    std::string bytes(size, '\0');
    std::uint64_t x = id * 0x9E3779B97F4A7C15ull + 1;
    // The same `id` gives the same bytes, and a shorter size gives a prefix of a longer one. The
    // last step copies only what is left: for 1030 bytes, 6 at offset 1024.
    for (std::size_t i = 0; i < size; i += 8) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::memcpy(bytes.data() + i, &x, std::min<std::size_t>(8, size - i));
    }
    return bytes;
}

void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string json(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

Truth generateDuplicates(const std::string& rootText, const DuplicateShape& shape) {
    const fs::path root(rootText);
    Random random(shape.seed);
    const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };

    // Folders: a random tree at most `depth` levels deep, about 50 entries a folder.
    std::vector<fs::path> folders{"d"};
    // Ends with `max(2, files / 50)` folders, "d" included: 2,000 for 100,000 files, and 2 for
    // anything under 150.
    for (std::int64_t i = 1; i < std::max<std::int64_t>(2, shape.files / 50); ++i) {
        const std::size_t recent = std::min<std::size_t>(folders.size(), 3);
        const fs::path& parent = shape.depth > 4 ? folders[folders.size() - 1 - pick(recent)] : folders[pick(folders.size())];
        // The distance counts path components, so "d" is 1. With a depth of 4, a parent like
        // "d/f1/f2/f3" is full and the new folder goes straight under "d".
        folders.push_back(std::distance(parent.begin(), parent.end()) >= shape.depth ? folders[0] / ("f" + std::to_string(i))
                                                                                    : parent / ("f" + std::to_string(i)));
    }
    // Few distinct sizes, so that most size groups hold files of different content.
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 400; ++i) sizes.push_back(1024 + pick(60 * 1024));

    std::map<std::uint64_t, std::vector<std::string>> byContent;  // content id -> relative paths
    std::vector<std::string> regular;                              // for links
    std::uint64_t nextContent = 1;
    std::int64_t made = 0, name = 0;
    // `name` counts on through every kind of entry, so no two paths clash and nothing written
    // earlier in the run is overwritten.
    const auto place = [&](const std::string& stem) {
        return (folders[pick(folders.size())] / (stem + std::to_string(name++) + ".dat")).string();
    };
    const auto writeContent = [&](const std::string& relative, std::uint64_t id, const std::string& bytes) {
        write(root / relative, bytes);
        byContent[id].push_back(relative);
        regular.push_back(relative);
        ++made;
    };
    while (made < shape.files) {
        const auto roll = pick(100);
        // An empty `regular` forces a plain file first, since the link and hidden-copy branches
        // pick from it and `pick(0)` would divide by zero.
        if (roll < 55 || regular.empty()) {
            const auto id = nextContent++;
            writeContent(place("u"), id, content(id, sizes[pick(sizes.size())]));
        } else if (roll < 75) {
            const auto id = nextContent++;
            const auto bytes = content(id, sizes[pick(sizes.size())]);
            for (std::size_t copies = 2 + pick(3); copies > 0; --copies) writeContent(place("c"), id, bytes);
        } else if (roll < 83) {  // same size, same first and last 4 KiB, different middle
            const auto size = 16 * 1024 + pick(32 * 1024);
            const auto id = nextContent++;
            auto bytes = content(id, size);
            writeContent(place("h"), id, bytes);
            // The second file has its own number, so the pair is not a group. At the smallest
            // size, 16,384 bytes, the new middle is 8,192 long and covers offsets 4,096 to 12,287.
            const auto other = nextContent++;
            const auto middle = content(other, size - 8192);
            std::copy(middle.begin(), middle.end(), bytes.begin() + 4096);
            writeContent(place("h"), other, bytes);
        } else if (roll < 86) {
            // Empty files are counted but filed under no number, so they form no group although
            // their contents agree.
            write(root / place("e"), "");
            ++made;
        } else if (roll < 89) {
            const auto& target = regular[pick(regular.size())];
            const auto link = place("l");
            fs::create_directories((root / link).parent_path());
            fs::create_hard_link(root / target, root / link);
            // The link joins the group of its target, so a file that was unique until now becomes
            // a group of two. Each path is filed under one number, so the search stops at the
            // first hit.
            for (auto& [id, paths] : byContent)
                if (std::find(paths.begin(), paths.end(), target) != paths.end()) {
                    paths.push_back(link);
                    break;
                }
            ++made;
        } else if (roll < 92) {
            const auto link = root / place("s");
            fs::create_directories(link.parent_path());
            fs::create_symlink(root / regular[pick(regular.size())], link);
            ++made;
        } else if (roll < 95) {
            const auto& source = regular[pick(regular.size())];
            fs::path hidden = (root / source).parent_path() / (".hidden" + std::to_string(name++));
            fs::copy_file(root / source, hidden);
            ++made;
        } else {  // a small tree, written twice in different places
            // Writes eight files under four numbers. `made` is checked only between branches, so
            // this one can end up to 7 above `shape.files`.
            const auto first = folders[pick(folders.size())] / ("tree" + std::to_string(name++));
            const auto second = folders[pick(folders.size())] / ("tree" + std::to_string(name++));
            for (const char* sub : {"a/one.dat", "a/b/two.dat", "a/b/c/three.dat", "four.dat"}) {
                const auto id = nextContent++;
                const auto bytes = content(id, 2048 + pick(4096));
                writeContent((first / sub).string(), id, bytes);
                writeContent((second / sub).string(), id, bytes);
            }
        }
    }
    Truth truth;
    // `byContent` is ordered by number, so the groups come in the order in which their contents
    // were first made; the paths are moved out, as the map is not used again.
    for (auto& [id, paths] : byContent)
        if (paths.size() > 1) truth.groups.push_back(std::move(paths));
    return truth;
}

Truth generatePictures(const std::string& rootText, const PictureShape& shape) {
    const fs::path root(rootText);
    fs::create_directories(root);
    Random random(shape.seed);
    const auto uniform = [&random] { return std::uniform_real_distribution<double>(0, 1)(random); };
    // A smooth scene: a few random blobs of light over a gradient, drawn at any size; a texture
    // (waves of a random direction and a period of a sixth to a tenth of the picture) makes a
    // different picture of the same colours and layout.
    struct Texture {
        double fx = 0, fy = 0, amplitude = 0;
    };
    const auto texture = [&] {
        const double angle = uniform() * 3.14159265, waves = 6 + 4 * uniform();
        return Texture{std::cos(angle) * waves, std::sin(angle) * waves, 45};
    };
    // Draws the random values once and returns a function that copies them, so repeated calls show
    // the same scene and it can outlive these locals.
    const auto scene = [&](Texture grain = {}) {
        struct Blob {
            double x, y, r, level;
        };
        std::vector<Blob> blobs(5);
        for (auto& blob : blobs) blob = {uniform(), uniform(), 0.1 + 0.3 * uniform(), 255 * uniform()};
        const double gx = uniform() * 2 - 1, gy = uniform() * 2 - 1;
        return [=](int width, int height, double brightness, double crop, Texture extra = {}) {
            const Texture wave = extra.amplitude > 0 ? extra : grain;
            platform::RGBAImage image(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const double u = crop + (1 - 2 * crop) * x / width, v = crop + (1 - 2 * crop) * y / height;
                    double level = 128 + 60 * (gx * u + gy * v);
                    for (const auto& b : blobs) {
                        const double d = std::hypot(u - b.x, v - b.y) / b.r;
                        // Pulls the level towards the blob's own: a blob at 128 changes nothing,
                        // and at distance `r` about 37 % of the effect is left.
                        level += (b.level - 128) * std::exp(-d * d);
                    }
                    level += wave.amplitude * std::sin(2 * 3.14159265 * (wave.fx * u + wave.fy * v));
                    const auto value = static_cast<std::uint8_t>(std::clamp(level * brightness, 0.0, 255.0));
                    std::uint8_t* p = image.pixel(x, y);
                    p[0] = value;
                    p[1] = static_cast<std::uint8_t>(value * 0.9);
                    p[2] = static_cast<std::uint8_t>(255 - value / 2);
                    p[3] = 255;
                }
            return image;
        };
    };
    // The copies' sizes and qualities come from a stream of their own, so that the scenes, decoys
    // and loners stay those of fixtures written before these copies were added.
    Random copies(shape.seed ^ 0xC0FFEEull);
    Truth truth;
    for (int i = 0; i < shape.bases; ++i) {
        const auto draw = scene();
        const std::string stem = "scene" + std::to_string(i);
        // Holds `draw` by reference, so it is only valid within this pass of the loop.
        const Draw copy = [&draw](int width, int height, double brightness, double crop) {
            return draw(width, height, brightness, crop);
        };
        truth.groups.push_back(writeCopies(rootText, stem, copy, copies));
        // Decoys are left out of the truth. Each texture takes two draws from `random`, so another
        // decoy count also changes the scenes that follow.
        for (int d = 0; d < shape.decoys; ++d)
            savePNG(rootText, stem + "_decoy" + std::to_string(d) + ".png", draw(256, 192, 1.0, 0, texture()));
    }
    for (int i = 0; i < shape.loners; ++i)
        savePNG(rootText, "loner" + std::to_string(i) + ".png", scene()(256, 192, 1.0, 0));
    return truth;
}

std::string toJSON(const Truth& truth) {
    std::string out = "{\"groups\": [";
    // With no groups the result is still valid JSON, an empty array.
    for (std::size_t g = 0; g < truth.groups.size(); ++g) {
        out += g ? ",\n  [" : "\n  [";
        for (std::size_t p = 0; p < truth.groups[g].size(); ++p) out += (p ? ", " : "") + json(truth.groups[g][p]);
        out += "]";
    }
    return out + "\n]}\n";
}

}  // namespace benchfinders

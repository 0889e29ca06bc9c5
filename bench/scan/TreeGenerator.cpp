/*
 * Builds a reproducible directory tree for benchmarks and counts what went into it while doing so.
 * ensureTree is the way in for repeated use: it trusts a stored summary whose first line matches
 * the shape, and otherwise has generateTree build the tree and writes a new summary. Builder makes
 * all folders first and then places the items, drawing each choice from one seeded Random. Because
 * that stream is shared, the order and number of draws are part of the result: one draw more or
 * less changes everything that follows it. describe and readSummary are two halves of one text
 * format and must keep the same keys.
 */
#include "bench/scan/TreeGenerator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bench {
namespace fs = std::filesystem;

namespace {

// splitmix64: a fixed sequence on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // The state moves on by an odd constant, so it passes through all 2^64 values before repeating
    // and any seed will do, 0 included. The arithmetic is unsigned and wraps by design.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A bound of 0 gives 0 without using up a draw, and it also keeps the remainder from dividing
    // by zero.
    std::uint64_t below(std::uint64_t bound) { return bound ? next() % bound : 0; }
    // Works in thousandths like permille(): percent(2) is true for draws 0 to 19 out of 1000.
    bool percent(std::uint64_t p) { return below(1000) < p * 10; }
    bool permille(std::uint64_t p) { return below(1000) < p; }

private:
    std::uint64_t state_;
};

struct Folder {
    std::string path;
    int depth;
};

// Good for one build() only: the counts and folder lists start empty, and a second run would stop
// at the existing "wide" folder.
class Builder {
public:
    Builder(const std::string& root, const TreeShape& shape) : root_(root), shape_(shape), random_(shape.seed) {}

    TreeSummary build() {
        fs::create_directories(root_);
        const std::int64_t sections = 3;
        // The three section folders are counted too. With 20,000 folders, rest is 19,997, giving
        // 19 wide, 4,999 deep and 14,979 bushy ones, and 20,000 with the sections. The lower
        // bounds keep one folder in each part, so a request for 0 still builds 6.
        const std::int64_t rest = std::max<std::int64_t>(shape_.folders - sections, 3);
        const std::int64_t wideCount = std::max<std::int64_t>(1, rest / 1000);
        const std::int64_t deepCount = std::max<std::int64_t>(1, rest / 4);
        const std::int64_t bushyCount = std::max<std::int64_t>(1, rest - wideCount - deepCount);

        Folder wide = addFolder({root_, 0}, "wide");
        for (std::int64_t i = 0; i < wideCount; ++i) wide_.push_back(addFolder(wide, "w" + std::to_string(i)));

        Folder deep = addFolder({root_, 0}, "deep");
        constexpr std::int64_t chainLength = 100;
        for (std::int64_t i = 0; i < deepCount; ++i) {
            // Every hundredth folder starts a new chain: l0 to l99 reach depths 2 to 101, and l100
            // is back directly under "deep". The reference into deep_ is used up before push_back
            // can move the elements.
            const Folder& parent = i % chainLength == 0 ? deep : deep_.back();
            deep_.push_back(addFolder(parent, "l" + std::to_string(i)));
        }

        bushy_.push_back(addFolder({root_, 0}, "bushy"));
        for (std::int64_t i = 0; i < bushyCount; ++i) {
            // New folders join the list they are drawn from, so later ones can nest inside them;
            // "bushy" itself is in it from the start.
            Folder parent = bushy_[random_.below(bushy_.size())];
            bushy_.push_back(addFolder(parent, folderName(i)));
        }

        for (std::int64_t i = 0; i < shape_.files; ++i) addItem(i);
        return summary_;
    }

private:
    Folder addFolder(const Folder& parent, const std::string& name) {
        Folder folder{parent.path + "/" + name, parent.depth + 1};
        // create_directory returns false for a folder that is already there, which would make the
        // count too high, so that ends the build.
        if (!fs::create_directory(folder.path)) throw std::runtime_error("name taken twice: " + folder.path);
        ++summary_.folders;
        summary_.maxDepth = std::max(summary_.maxDepth, folder.depth);
        return folder;
    }

    // Each test makes its own draw and is reached only when the ones before failed. The index
    // keeps names apart whichever form is chosen.
    std::string folderName(std::int64_t i) {
        std::string name = "d" + std::to_string(i);
        if (random_.percent(1)) return name + ".app";  // a package: measured with its contents
        if (random_.percent(2)) return "." + name;
        if (random_.percent(1)) {
            ++summary_.oddNames;
            return name + "-\xff\xfe";
        }
        return name;
    }

    std::string fileName(std::int64_t i) {
        std::string name = "f" + std::to_string(i);
        if (random_.percent(2)) return "." + name;
        if (random_.permille(10)) {
            ++summary_.oddNames;
            return name + "-\xc3\x28\xa0.dat";  // an invalid UTF-8 sequence
        }
        if (random_.permille(5)) {
            ++summary_.oddNames;
            return name + "%41%2F.txt";  // must stay these bytes, never be decoded
        }
        return name + ".dat";
    }

    // Mostly small files, some medium, a few large, a few empty.
    std::int64_t fileSize() {
        // Of 100 draws, 5 give an empty file, 75 a size below 16 KiB, 18 below 1 MiB and 2 below
        // 64 MiB. The upper bounds are exclusive, and the last three ranges can yield 0 as well.
        const std::uint64_t r = random_.below(100);
        if (r < 5) return 0;
        if (r < 80) return static_cast<std::int64_t>(random_.below(16 << 10));
        if (r < 98) return static_cast<std::int64_t>(random_.below(1 << 20));
        return static_cast<std::int64_t>(random_.below(64 << 20));
    }

    // A quarter of the items go to the wide part, 15% to the deep and 60% to the bushy. With the
    // default shape that is about 50,000 items in 19 wide folders, some 2,600 each. The returned
    // reference stays valid because no folder is added once items are being placed.
    const Folder& pickFolder() {
        const std::uint64_t r = random_.below(100);
        if (r < 25) return wide_[random_.below(wide_.size())];
        if (r < 40) return deep_[random_.below(deep_.size())];
        return bushy_[random_.below(bushy_.size())];
    }

    void addItem(std::int64_t i) {
        const Folder& folder = pickFolder();
        const std::string path = folder.path + "/" + fileName(i);
        // The first item is a regular file, since both kinds of link may need an earlier file to
        // point to. Links are not added to files_, so a hard link's target is a path that was
        // created as a regular file.
        if (!files_.empty() && random_.percent(1)) {
            const auto& [target, size] = files_[random_.below(files_.size())];
            fs::create_hard_link(target, path);
            ++summary_.hardLinks;
            summary_.logicalBytes += size;
            return;
        }
        if (!files_.empty() && random_.permille(5)) {
            const std::string target = symlinkTarget(folder);
            fs::create_symlink(target, path);
            ++summary_.symbolicLinks;
            // A symbolic link's own length is the number of bytes in its target text, so
            // "missing-target" adds 14.
            summary_.logicalBytes += static_cast<std::int64_t>(target.size());
            return;
        }
        const std::int64_t size = fileSize();
        // The temporary stream closes at the end of this statement, so its byte is on file before
        // the resize. Written later, it would leave an empty file one byte long.
        std::ofstream(path, std::ios::binary).put('x');
        fs::resize_file(path, static_cast<std::uintmax_t>(size));
        ++summary_.regularFiles;
        summary_.logicalBytes += size;
        files_.emplace_back(path, size);
    }

    // A file elsewhere, the tree's root or an ancestor (a loop a walker must not follow), or nothing.
    std::string symlinkTarget(const Folder& folder) {
        switch (random_.below(4)) {
            case 0: return files_[random_.below(files_.size())].first;
            // The target is relative to the folder holding the link. From depth 2, "../.." is the
            // root; from depth 1 it would leave the tree, so ".." is used there.
            case 1: return root_;
            case 2: return folder.depth > 1 ? "../.." : "..";
            default: return "missing-target";
        }
    }

    std::string root_;
    TreeShape shape_;
    Random random_;
    TreeSummary summary_;
    std::vector<Folder> wide_, deep_, bushy_;
    std::vector<std::pair<std::string, std::int64_t>> files_;
};

}  // namespace

TreeSummary generateTree(const std::string& root, const TreeShape& shape) {
    // symlink_status looks at the link itself, so even a dangling link at the root counts as
    // existing.
    if (fs::exists(fs::symlink_status(root))) throw std::runtime_error(root + " already exists");
    if (shape.files < 0 || shape.folders < 0) throw std::invalid_argument("negative counts");
    return Builder(root, shape).build();
}

namespace {

// Raised whenever the generator changes what a shape builds, so old trees are rebuilt.
constexpr int generatorVersion = 2;

// The default shape gives "shape=v2,200000,20000,1". readSummary compares the whole line, so any
// differing field makes the stored tree unusable.
std::string shapeLine(const TreeShape& shape) {
    return "shape=v" + std::to_string(generatorVersion) + "," + std::to_string(shape.files) + "," + std::to_string(shape.folders) + "," +
           std::to_string(shape.seed);
}

std::optional<TreeSummary> readSummary(const std::string& stamp, const TreeShape& shape) {
    std::ifstream in(stamp);
    std::string line;
    // A missing or empty summary ends here too, because getline fails.
    if (!std::getline(in, line) || line != shapeLine(shape)) return std::nullopt;
    std::map<std::string, std::int64_t> values;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = std::stoll(line.substr(equals + 1));
    }
    TreeSummary s;
    s.folders = values["folders"];
    s.regularFiles = values["regular_files"];
    s.hardLinks = values["hard_links"];
    s.symbolicLinks = values["symbolic_links"];
    s.oddNames = values["odd_names"];
    s.maxDepth = static_cast<int>(values["max_depth"]);
    s.logicalBytes = values["logical_bytes"];
    return s;
}

}  // namespace

TreeSummary ensureTree(const std::string& root, const TreeShape& shape) {
    const std::string stamp = root + ".summary";
    const bool ours = fs::exists(stamp);
    if (ours) {
        if (auto summary = readSummary(stamp, shape); summary && fs::is_directory(root)) return *summary;
        // The summary goes first, so a removal that stops halfway does not leave a partial tree
        // paired with a matching summary.
        fs::remove(stamp);
        fs::remove_all(root);
    }
    TreeSummary summary = generateTree(root, shape);
    // Written only after generateTree has returned, so a build that threw leaves no summary
    // claiming a finished tree.
    std::ofstream(stamp) << shapeLine(shape) << "\n" << describe(summary);
    return summary;
}

std::string describe(const TreeSummary& s) {
    std::ostringstream out;
    out << "folders=" << s.folders << "\nregular_files=" << s.regularFiles << "\nhard_links=" << s.hardLinks
        << "\nsymbolic_links=" << s.symbolicLinks << "\nodd_names=" << s.oddNames << "\nmax_depth=" << s.maxDepth
        << "\nlogical_bytes=" << s.logicalBytes << "\n";
    return out.str();
}

}  // namespace bench

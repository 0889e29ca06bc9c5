#include "Platform/Imaging/MimeCache.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::imaging {

namespace {

// Offsets of the header fields of a version 1 cache.
constexpr std::uint64_t literalListAt = 12, suffixTreeAt = 16, globListAt = 20, magicListAt = 24;
constexpr std::uint64_t headerSize = 40;
constexpr int deepest = 64;  // nesting of suffix trees and rules; deeper is taken for a broken file

// Lower case as the toolkit's matching sees ASCII, whatever the process's locale.
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

bool isASCII(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Stands for one character beyond ASCII: it equals no character of an ASCII pattern.
constexpr char otherCharacter = '\x01';

// `name` as the toolkit's case-blind matching sees it, for ASCII patterns: ASCII letters lowered and
// every other 16-bit unit of the toolkit's text one `otherCharacter` (a character beyond them two, a
// byte that is not UTF-8 one, as the toolkit replaces each). None for the two characters whose lower
// case is ASCII (U+0130 and the Kelvin sign U+212A).
// It is written into `buffer`, which a name of up to its size always fits (none for a longer one).
std::optional<std::string_view> caseShadow(std::string_view name, std::array<char, 256>& buffer) {
    if (name.size() > buffer.size()) return std::nullopt;
    std::size_t size = 0;
    const auto add = [&](char c) { buffer[size++] = c; };
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        if (lead < 0x80) {
            add(asciiLower(static_cast<char>(lead)));
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                                                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                                                              : 0;
        char32_t code = lead & (0x7f >> length);
        bool valid = length != 0 && at + length <= name.size();
        for (std::size_t i = 1; valid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(name[at + i]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3f);
        }
        valid = valid && !(length == 3 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) &&
                !(length == 4 && (code < 0x10000 || code > 0x10ffff));
        if (!valid) {
            add(otherCharacter);
            ++at;
            continue;
        }
        if (code == 0x130 || code == 0x212a) return std::nullopt;
        add(otherCharacter);
        if (length == 4) add(otherCharacter);
        at += length;
    }
    return std::string_view(buffer.data(), size);
}

// Case-blind wildcard match where any bracket expression stands for one character of any kind: it
// matches whenever the exact pattern could, whatever its case and bracket rules.
bool wildcardMayMatch(std::string_view pattern, std::string_view lowerName) {
    if (pattern.find('\\') != std::string_view::npos) return true;
    if (const auto open = pattern.rfind('['); open != std::string_view::npos && pattern.find(']', open + 1) == std::string_view::npos)
        return true;
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    const auto single = [&pattern](std::size_t at) {  // end of the one-character item at `at`
        if (pattern[at] != '[') return at + 1;
        const auto close = pattern.find(']', at + 2);
        return close == std::string_view::npos ? at + 1 : close + 1;
    };
    while (n < lowerName.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = ++p;
            resume = n;
            continue;
        }
        if (p < pattern.size()) {
            const char c = pattern[p];
            const bool any = c == '?' || (c == '[' && single(p) != p + 1);
            if (any || asciiLower(c) == lowerName[n]) {
                p = any ? single(p) : p + 1;
                ++n;
                continue;
            }
        }
        if (star == std::string_view::npos) return false;
        p = star;
        n = ++resume;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The longest run of plain characters of a wildcard pattern: a name it may match holds that run.
// Empty for a pattern with an escape or an open bracket, which may match anything.
std::string anchorOf(std::string_view pattern) {
    std::string longest, run;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (c == '\\') return {};
        if (c != '*' && c != '?' && c != '[') {
            run += c;
            continue;
        }
        if (run.size() > longest.size()) longest = run;
        run.clear();
        if (c == '[') {
            at = pattern.find(']', at + 2);
            if (at == std::string_view::npos) return {};
        }
    }
    return run.size() > longest.size() ? run : longest;
}

bool maskedEqual(const unsigned char* data, const unsigned char* value, const unsigned char* mask, std::size_t size) {
    if (!mask) return std::memcmp(data, value, size) == 0;
    for (std::size_t i = 0; i < size; ++i)
        if ((data[i] & mask[i]) != (value[i] & mask[i])) return false;
    return true;
}

// Whether `value` (under `mask`) occurs at an offset in [from, to) of `data`, wholly inside it.
bool occursIn(std::string_view data, std::uint64_t from, std::uint64_t to, const unsigned char* value,
              const unsigned char* mask, std::uint64_t size) {
    if (size == 0 || size > data.size()) return false;
    to = std::min<std::uint64_t>(to, data.size() - size + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    for (std::uint64_t offset = from; offset < to; ++offset) {
        if (!mask || mask[0] == 0xff) {  // the first byte must be exact: jump to its next place
            const void* hit = std::memchr(bytes + offset, value[0], to - offset);
            if (!hit) return false;
            offset = static_cast<std::uint64_t>(static_cast<const unsigned char*>(hit) - bytes);
        }
        if (maskedEqual(bytes + offset, value, mask, size)) return true;
    }
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// Every cache the toolkit's database would read, in its search order; empty when it would read
// anything else (source files of a folder without a cache, or its built-in copy).
std::vector<std::string> systemCacheFiles() {
    if (qEnvironmentVariableIsSet("QT_NO_MIME_CACHE")) return {};
    std::vector<std::string> files;
    bool hasMainPackage = false;
    for (const std::string& folder : mimeFolders()) {
        const std::string cache = folder + "/mime.cache";
        if (!QFileInfo::exists(QString::fromStdString(cache))) return {};
        hasMainPackage = hasMainPackage || QFileInfo::exists(QString::fromStdString(folder + "/packages/freedesktop.org.xml"));
        files.push_back(cache);
    }
    if (!hasMainPackage) return {};
    return files;
}

}  // namespace

std::vector<std::string> mimeFolders() {
    std::vector<std::string> folders;
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("mime"), QStandardPaths::LocateDirectory))
        folders.push_back(folder.toStdString());
    return folders;
}

const MimeCache& MimeCache::system() {
    // Never destroyed: a scan's worker may still ask it while the process exits.
    static const auto* cache = new MimeCache(systemCacheFiles());
    return *cache;
}

MimeCache::MimeCache(const std::vector<std::string>& cacheFiles) {
    for (const auto& file : cacheFiles) {
        Cache cache{readFile(file)};
        if (!cache.valid()) return;
        caches_.push_back(std::move(cache));
    }
    usable_ = !caches_.empty();
    std::vector<std::string> suffixes;
    for (const Cache& cache : caches_) {
        cache.addWholeNamePatterns(literals_, globs_);
        const std::uint32_t tree = cache.word(suffixTreeAt);
        std::string reversed;
        cache.addSuffixes(cache.word(tree), cache.word(tree + 4), reversed, suffixes);
        cache.addRules(rules_);
    }
    asciiPatterns_ = std::all_of(literals_.begin(), literals_.end(), isASCII) &&
                     std::all_of(globs_.begin(), globs_.end(), [](const Glob& glob) { return isASCII(glob.pattern); }) &&
                     std::all_of(suffixes.begin(), suffixes.end(), isASCII);
    for (const std::string& suffix : suffixes) {
        suffixDots_ = std::max(suffixDots_, static_cast<int>(std::count(suffix.begin(), suffix.end(), '.')));
        if (!suffix.starts_with('.')) undottedSuffixes_.push_back(suffix);
    }
    placeRules();
}

void MimeCache::placeRules() {
    const auto exactFirst = [](const std::string& value, const std::string& mask) {
        return !value.empty() && (mask.empty() || static_cast<unsigned char>(mask[0]) == 0xff);
    };
    for (std::uint32_t i = 0; i < rules_.size(); ++i) {
        const Matchlet& rule = rules_[i];
        if (rule.range != 1 || !exactFirst(rule.value, rule.mask) ||
            (rule.trySwapped && !exactFirst(rule.swappedValue, rule.swappedMask))) {
            searching_.push_back(i);
            continue;
        }
        auto place = std::find_if(places_.begin(), places_.end(), [&](const Place& p) { return p.start == rule.start; });
        if (place == places_.end()) place = places_.insert(places_.end(), Place{rule.start});
        auto& byByte = place->rulesByByte;
        byByte[static_cast<unsigned char>(rule.value[0])].push_back(i);
        if (rule.trySwapped && rule.swappedValue[0] != rule.value[0])
            byByte[static_cast<unsigned char>(rule.swappedValue[0])].push_back(i);
    }
}

bool MimeCache::nameMayMatch(std::string_view name) const {
    if (!usable_) return true;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return true;
    const std::string lowerName = lower(name);
    if (wholeNameMayMatch(lowerName)) return true;
    return std::any_of(caches_.begin(), caches_.end(), [&](const Cache& c) { return c.suffixMayMatch(lowerName); });
}

bool MimeCache::contentMayMatch(std::string_view head) const {
    if (!usable_) return true;
    const auto matches = [&](std::uint32_t rule) { return rules_[rule].matches(head); };
    for (const Place& place : places_) {
        if (place.start >= head.size()) continue;
        const auto& rules = place.rulesByByte[static_cast<unsigned char>(head[place.start])];
        if (std::any_of(rules.begin(), rules.end(), matches)) return true;
    }
    return std::any_of(searching_.begin(), searching_.end(), matches);
}

std::optional<std::string_view> MimeCache::decidingTail(std::string_view name) const {
    if (!usable_ || (!asciiPatterns_ && !isASCII(name))) return std::nullopt;
    std::array<char, 256> buffer;
    const std::optional<std::string_view> shadow = caseShadow(name, buffer);
    if (!shadow) return std::nullopt;
    if (wholeNameMayMatch(*shadow) || std::any_of(undottedSuffixes_.begin(), undottedSuffixes_.end(),
                                                  [&](const std::string& suffix) { return shadow->ends_with(suffix); }))
        return std::nullopt;
    // The toolkit's suffix patterns need a character before the suffix, so a leading dot starts none.
    std::size_t from = name.size();
    for (int dot = 0; dot < suffixDots_ && from > 1; ++dot) {
        const std::size_t at = name.rfind('.', from - 1);
        if (at == std::string_view::npos || at == 0) break;
        from = at;
    }
    return name.substr(from);
}

std::uint32_t MimeCache::Cache::word(std::uint64_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::string_view MimeCache::Cache::text(std::uint32_t offset) const { return bytes.data() + offset; }

bool MimeCache::wholeNameMayMatch(std::string_view lowerName) const {
    if (literals_.contains(lowerName)) return true;
    return std::any_of(globs_.begin(), globs_.end(), [&](const Glob& glob) {
        return lowerName.find(glob.anchor) != std::string_view::npos && wildcardMayMatch(glob.pattern, lowerName);
    });
}

void MimeCache::Cache::addWholeNamePatterns(Literals& literals, std::vector<Glob>& globs) const {
    for (const std::uint64_t list : {literalListAt, globListAt}) {
        const std::uint32_t at = word(list), count = word(at);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string_view pattern = text(word(at + 4 + 12ull * i));
            if (list == literalListAt) literals.insert(lower(pattern));
            else globs.push_back({lower(pattern), anchorOf(lower(pattern))});  // matched case-blind anyway
        }
    }
}

bool MimeCache::Cache::suffixMayMatch(std::string_view lowerName) const {
    const std::uint32_t tree = word(suffixTreeAt);
    return suffixMayMatch(word(tree), word(tree + 4), lowerName);
}

// Every suffix pattern's text after its "*", lowered; a character beyond ASCII stays as it is read
// (a byte of 0x80 or more), so that such a pattern reads as one.
void MimeCache::Cache::addSuffixes(std::uint32_t count, std::uint32_t first, std::string& reversed,
                                   std::vector<std::string>& suffixes) const {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t node = first + 12ull * i;
        const std::uint32_t character = word(node);
        if (character == 0) {
            suffixes.emplace_back(reversed.rbegin(), reversed.rend());
        } else if (reversed.size() < deepest) {
            reversed += character < 0x80 ? asciiLower(static_cast<char>(character)) : '\x80';
            addSuffixes(word(node + 4), word(node + 8), reversed, suffixes);
            reversed.pop_back();
        }
    }
}

// Walks the reversed-suffix tree from the end of the name, case-blind, through every branch.
bool MimeCache::Cache::suffixMayMatch(std::uint32_t count, std::uint32_t first, std::string_view lowerName) const {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t node = first + 12ull * i;
        const std::uint32_t character = word(node);
        if (character == 0) return true;  // a pattern ends here: the suffix read so far matches
        if (lowerName.empty() || character >= 0x80) continue;
        if (asciiLower(static_cast<char>(character)) != lowerName.back()) continue;
        if (suffixMayMatch(word(node + 4), word(node + 8), lowerName.substr(0, lowerName.size() - 1))) return true;
    }
    return false;
}

void MimeCache::Cache::addRules(std::vector<Matchlet>& rules) const {
    const std::uint32_t at = word(magicListAt), count = word(at), first = word(at + 8);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t match = first + 16ull * i;
        std::vector<Matchlet> list = matchlets(word(match + 8), word(match + 12));
        std::move(list.begin(), list.end(), std::back_inserter(rules));
    }
}

// Values of a word size above one are tried in both byte orders; the swapped copies are made here,
// once, rather than for every file.
std::vector<MimeCache::Matchlet> MimeCache::Cache::matchlets(std::uint32_t count, std::uint32_t first) const {
    std::vector<Matchlet> list(count);
    for (std::uint32_t m = 0; m < count; ++m) {
        const std::uint64_t at = first + 32ull * m;
        Matchlet& matchlet = list[m];
        const std::uint64_t wordSize = word(at + 8), size = word(at + 12);
        matchlet.start = word(at);
        matchlet.range = word(at + 4);
        matchlet.value.assign(bytes.data() + word(at + 16), size);
        if (const std::uint32_t maskAt = word(at + 20)) matchlet.mask.assign(bytes.data() + maskAt, size);
        if (wordSize > 1 && size % wordSize == 0) {
            matchlet.swappedValue = matchlet.value;
            matchlet.swappedMask = matchlet.mask;
            for (std::size_t w = 0; w < size; w += wordSize) {
                std::reverse(matchlet.swappedValue.begin() + w, matchlet.swappedValue.begin() + w + wordSize);
                if (!matchlet.mask.empty())
                    std::reverse(matchlet.swappedMask.begin() + w, matchlet.swappedMask.begin() + w + wordSize);
            }
            matchlet.trySwapped = matchlet.swappedValue != matchlet.value || matchlet.swappedMask != matchlet.mask;
        }
        matchlet.children = matchlets(word(at + 24), word(at + 28));
    }
    return list;
}

// A rule matches when one of its matchlets does and, if it has children, one of those too.
bool MimeCache::Matchlet::matches(std::string_view head) const {
    const auto occurs = [&](const std::string& bytes, const std::string& bitMask) {
        return occursIn(head, start, start + range, reinterpret_cast<const unsigned char*>(bytes.data()),
                        bitMask.empty() ? nullptr : reinterpret_cast<const unsigned char*>(bitMask.data()), bytes.size());
    };
    if (!occurs(value, mask) && !(trySwapped && occurs(swappedValue, swappedMask))) return false;
    return children.empty() || std::any_of(children.begin(), children.end(), [&](const Matchlet& child) { return child.matches(head); });
}

// Checks every offset the matching follows once, so that matching itself needs no bounds checks.
bool MimeCache::Cache::valid() const {
    const std::uint64_t end = bytes.size();
    // The versions the toolkit reads: 1.1 and 1.2.
    if (end < headerSize || word(0) >> 16 != 1 || (word(0) & 0xffff) < 1 || (word(0) & 0xffff) > 2) return false;
    const auto fits = [end](std::uint64_t at, std::uint64_t size) { return at <= end && size <= end - at; };
    const auto isText = [&](std::uint64_t at) { return at < end && std::memchr(bytes.data() + at, 0, end - at); };
    std::uint32_t count = 0, first = 0;
    for (const std::uint64_t field : {literalListAt, globListAt}) {
        const std::uint32_t at = word(field);
        if (!fits(at, 4) || !fits(at + 4ull, 12ull * word(at))) return false;
        for (std::uint32_t i = 0; i < word(at); ++i)
            if (!isText(word(at + 4 + 12ull * i))) return false;
    }
    const auto tree = [&](auto& self, std::uint32_t n, std::uint32_t at, int depth) -> bool {
        if (depth > deepest || !fits(at, 12ull * n)) return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint64_t node = at + 12ull * i;
            if (word(node) != 0 && !self(self, word(node + 4), word(node + 8), depth + 1)) return false;
        }
        return true;
    };
    const std::uint32_t roots = word(suffixTreeAt);
    if (!fits(roots, 8) || !tree(tree, word(roots), word(roots + 4), 0)) return false;
    const auto rules = [&](auto& self, std::uint32_t n, std::uint32_t at, int depth) -> bool {
        if (depth > deepest || !fits(at, 32ull * n)) return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint64_t m = at + 32ull * i;
            const std::uint64_t size = word(m + 12), maskAt = word(m + 20);
            if (!fits(word(m + 16), size) || (maskAt && !fits(maskAt, size))) return false;
            if (!self(self, word(m + 24), word(m + 28), depth + 1)) return false;
        }
        return true;
    };
    const std::uint32_t magic = word(magicListAt);
    if (!fits(magic, 12)) return false;
    count = word(magic);
    first = word(magic + 8);
    if (!fits(first, 16ull * count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t match = first + 16ull * i;
        if (!rules(rules, word(match + 8), word(match + 12), 0)) return false;
    }
    return true;
}

}  // namespace platform::imaging

#include "Platform/Foundation/StringsTable.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Utf8.h"

namespace platform {

namespace {

// Joins UTF-16 code units into UTF-8; a lone surrogate becomes U+FFFD.
class Utf16Decoder {
public:
    void add(std::string& out, char16_t unit) {
        if (high_ != 0) {
            char16_t first = high_;
            high_ = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                utf8::append(out, 0x10000 + ((first - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            utf8::append(out, 0xFFFD);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            high_ = unit;
        else
            utf8::append(out, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    void finish(std::string& out) {
        if (high_ != 0) utf8::append(out, 0xFFFD);
        high_ = 0;
    }

private:
    char16_t high_ = 0;  // a pending high surrogate, 0 when none
};

std::optional<std::string> toUtf8(std::string_view bytes) {
    auto starts = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
    if (starts("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    bool little = starts("\xFF\xFE");
    if (!little && !starts("\xFE\xFF")) return std::string(bytes);
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    Utf16Decoder decoder;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        decoder.add(out, static_cast<char16_t>(little ? (b << 8) | a : (a << 8) | b));
    }
    decoder.finish(out);
    return out;
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-' || c == ':' || c == '/' || c == '$';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<StringsTable::Table> parse() {
        StringsTable::Table table;
        for (;;) {
            if (!skipSpace()) return std::nullopt;
            if (at_ == text_.size()) return table;
            auto key = token();
            if (!key || !skipSpace() || at_ == text_.size()) return std::nullopt;
            std::string value;
            if (text_[at_] == '=') {
                ++at_;
                if (!skipSpace()) return std::nullopt;
                auto read = token();
                if (!read || !skipSpace()) return std::nullopt;
                value = std::move(*read);
            } else {
                value = *key;
            }
            if (at_ == text_.size() || text_[at_] != ';') return std::nullopt;
            ++at_;
            table.insert_or_assign(std::move(*key), std::move(value));
        }
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;

    // Skips white space and comments; false on an unterminated comment.
    bool skipSpace() {
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
            } else if (text_.substr(at_, 2) == "/*") {
                std::size_t end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos) return false;
                at_ = end + 2;
            } else if (text_.substr(at_, 2) == "//") {
                std::size_t end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    std::optional<std::string> token() {
        if (at_ < text_.size() && text_[at_] == '"') return quoted();
        std::size_t begin = at_;
        while (at_ < text_.size() && isWordChar(text_[at_])) ++at_;
        if (at_ == begin) return std::nullopt;
        return std::string(text_.substr(begin, at_ - begin));
    }

    std::optional<std::string> quoted() {
        ++at_;
        std::string out;
        Utf16Decoder escapes;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"') {
                escapes.finish(out);
                return out;
            }
            if (c != '\\') {
                escapes.finish(out);
                out += c;
                continue;
            }
            if (at_ == text_.size()) return std::nullopt;
            char e = text_[at_++];
            if (e == 'u' || e == 'U') {
                unsigned unit = 0;
                for (int i = 0; i < 4; ++i) {
                    int digit = at_ < text_.size() ? hexDigit(text_[at_]) : -1;
                    if (digit < 0) return std::nullopt;
                    unit = unit * 16 + static_cast<unsigned>(digit);
                    ++at_;
                }
                escapes.add(out, static_cast<char16_t>(unit));
                continue;
            }
            escapes.finish(out);
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                for (int i = 0; i < 2 && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '7'; ++i)
                    value = value * 8 + static_cast<unsigned>(text_[at_++] - '0');
                utf8::append(out, value);
                continue;
            }
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            default: out += e; break;  // \" \\ \' and any other character stand for themselves
            }
        }
        return std::nullopt;
    }
};

std::optional<StringsTable::Table> fromPropertyList(std::string_view bytes) {
    auto plist = PropertyList::fromBytes(bytes);
    const PlistValue::Dictionary* dictionary = plist ? plist->asDictionary() : nullptr;
    if (!dictionary) return std::nullopt;
    StringsTable::Table table;
    for (const auto& [key, value] : *dictionary) {
        auto text = value.asString();
        if (!text) return std::nullopt;
        table.emplace(key, std::move(*text));
    }
    return table;
}

}  // namespace

std::optional<StringsTable::Table> StringsTable::parse(std::string_view bytes) {
    auto text = toUtf8(bytes);
    if (!text) return std::nullopt;
    std::string_view body = *text;
    std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (body.substr(first).starts_with("<?xml") || body.substr(first).starts_with("<plist") ||
                                            body.starts_with("bplist")))
        return fromPropertyList(bytes.starts_with("bplist") ? bytes : std::string_view(*text));
    return Parser(body).parse();
}

std::optional<StringsTable::Table> StringsTable::readFile(const std::string& path) {
    auto bytes = FileManager::contentsOfFile(path);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

}  // namespace platform

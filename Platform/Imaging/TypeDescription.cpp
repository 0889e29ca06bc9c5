#include "Platform/Imaging/TypeDescription.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

#include "Platform/Imaging/FileType.h"
#include "Platform/Imaging/MimeCache.h"
#include "Platform/Imaging/RegularFile.h"

namespace platform::typeDescription {

namespace {

constexpr qint64 mostFileBytes = qint64{1} << 20;  // a type's file is a few kilobytes
constexpr std::size_t mostTails = std::size_t{1} << 16;

// A type name as the database names its files: two names joined by one "/", of letters, digits and
// "+-._", neither starting with a dot. Nothing else ever becomes part of a path.
bool isTypeName(std::string_view type) {
    const auto isName = [](std::string_view name) {
        return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == '_';
        });
    };
    const std::size_t slash = type.find('/');
    return slash != std::string_view::npos && isName(type.substr(0, slash)) && isName(type.substr(slash + 1));
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The database's names for the language of `tag`, most precise first: "zh-Hant-TW" gives "zh_TW" and
// "zh". The English text has no name, and stands as "" for "C" and for every English tag.
std::vector<std::string> databaseNames(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    for (std::size_t from = 0; from <= tag.size();) {
        const std::size_t end = std::min(tag.find_first_of("-_", from), tag.size());
        parts.emplace_back(tag.substr(from, end - from));
        from = end + 1;
    }
    const std::string language = lowered(parts.front());
    if (language.empty()) return {};
    if (language == "c" || language == "posix") return {""};
    std::string script, region;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4 && script.empty() && region.empty())
            script = lowered(parts[i]);
        else if ((parts[i].size() == 2 || parts[i].size() == 3) && region.empty())
            region = parts[i];
    }
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The database words Chinese by region alone.
    if (region.empty() && language == "zh") region = script == "hant" ? "TW" : script == "hans" ? "CN" : "";
    std::vector<std::string> names;
    if (!region.empty()) names.push_back(language + "_" + region);
    names.push_back(language == "en" ? "" : language);
    return names;
}

// The descriptions in a type's file, by language name ("" for English); none when it is no type file.
std::optional<std::map<std::string, std::string>> readComments(const std::string& path) {
    QFile file;
    if (!imaging::openRegularFile(path, true, file)) return std::nullopt;
    QXmlStreamReader xml(file.read(mostFileBytes));
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("mime-type")) return std::nullopt;
    std::map<std::string, std::string> comments;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("comment")) {
            xml.skipCurrentElement();
            continue;
        }
        std::string language;
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            if (attribute.qualifiedName() == QLatin1String("xml:lang"))
                language = attribute.value().toString().toStdString();
        const std::string text = xml.readElementText().trimmed().toStdString();
        if (!text.empty()) comments.try_emplace(language, text);
    }
    if (xml.hasError()) return std::nullopt;
    return comments;
}

const std::vector<std::string>& sessionLanguages() {
    static const std::vector<std::string> languages = [] {
        std::vector<std::string> tags;
        for (const QString& tag : QLocale::system().uiLanguages()) tags.push_back(tag.toStdString());
        return tags;
    }();
    return languages;
}

// The texts read so far, by type, and the type texts of the name tails that decide a type.
struct Memo {
    std::shared_mutex mutex;
    std::unordered_map<std::string, std::string, imaging::TextHash, std::equal_to<>> byType;  // nodes never move
    std::unordered_map<std::string, const std::string*, imaging::TextHash, std::equal_to<>> byTail;
};

Memo& memo() {
    // Never destroyed: a scan's worker may still ask while the process exits.
    static auto* memo = new Memo;
    return *memo;
}

const std::string& ofType(std::string_view type) {
    Memo& m = memo();
    {
        std::shared_lock lock(m.mutex);
        if (const auto known = m.byType.find(type); known != m.byType.end()) return known->second;
    }
    std::string text = read(type, sessionLanguages());
    std::unique_lock lock(m.mutex);
    return m.byType.try_emplace(std::string(type), std::move(text)).first->second;
}

}  // namespace

const std::string& ofFileName(std::string_view name) {
    const auto tail = imaging::MimeCache::system().decidingTail(name);
    Memo& m = memo();
    if (tail) {
        std::shared_lock lock(m.mutex);
        if (const auto known = m.byTail.find(*tail); known != m.byTail.end()) return *known->second;
    }
    const std::string& text = ofType(FileType::mimeTypeOfName(std::string(name)));
    if (tail) {
        std::unique_lock lock(m.mutex);
        if (m.byTail.size() < mostTails) m.byTail.try_emplace(std::string(*tail), &text);
    }
    return text;
}

const std::string& ofFolder() { return ofType("inode/directory"); }

const std::string& ofSymbolicLink() { return ofType("inode/symlink"); }

std::string read(std::string_view mimeType, const std::vector<std::string>& languages) {
    if (!isTypeName(mimeType)) return {};
    for (const std::string& folder : imaging::mimeFolders()) {
        const auto comments = readComments(folder + "/" + std::string(mimeType) + ".xml");
        if (!comments) continue;
        for (const std::string& language : languages)
            for (const std::string& name : databaseNames(language))
                if (const auto found = comments->find(name); found != comments->end()) return found->second;
        const auto english = comments->find("");
        return english == comments->end() ? std::string() : english->second;
    }
    return {};
}

}  // namespace platform::typeDescription

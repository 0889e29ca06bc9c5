#include "App/Service/Hide/ListEntries.h"

#include <algorithm>
#include <charconv>

namespace sweepora::list {

using platform::PlistValue;

std::optional<std::int64_t> keyNumber(std::string_view key) {
    std::string_view digits = key;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+' || (digits.front() == '-' && digits.size() == 1)) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::vector<std::string> keysInOrder(const PlistValue::Dictionary& collection) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : collection) keys.push_back(key);
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        const auto na = keyNumber(a), nb = keyNumber(b);
        if (na && nb && *na != *nb) return *na < *nb;
        return static_cast<bool>(na) > static_cast<bool>(nb);
    });
    return keys;
}

PlistValue::Dictionary& collection(PlistValue& dict, HideKind kind) {
    auto& root = *dict.asDictionary();
    auto& value = root[rawValue(kind)];
    if (!value.asDictionary()) value = PlistValue::Dictionary{};
    return *value.asDictionary();
}

PlistValue::Dictionary* entry(PlistValue& dict, HideKind kind, std::int64_t finder) {
    auto* root = dict.asDictionary();
    if (!root) return nullptr;
    const auto found = root->find(rawValue(kind));
    if (found == root->end() || !found->second.asDictionary()) return nullptr;
    auto& entries = *found->second.asDictionary();
    const auto at = entries.find(std::to_string(finder));
    return at == entries.end() ? nullptr : at->second.asDictionary();
}

std::string freeKey(const PlistValue::Dictionary& collection) {
    // After an interrupted reset the keys may have a gap; a count alone could then name a taken key.
    auto n = static_cast<std::int64_t>(collection.size());
    while (collection.contains(std::to_string(n))) ++n;
    return std::to_string(n);
}

PlistValue entryFor(const HideInfo& info, const std::string& key) {
    return PlistValue::Dictionary{
        {"type", rawValue(info.type)},     {"title", info.title},
        {"originalPath", info.originalPath}, {"encryptPath", info.encryptPath},
        {"label", info.label},             {"state", info.state},
        {"isShow", info.showOrHide},       {"finderInDB", key},
    };
}

void renumber(PlistValue& dict, HideKind kind) {
    auto& entries = collection(dict, kind);
    PlistValue::Dictionary renumbered;
    std::int64_t next = 0;
    for (const auto& key : keysInOrder(entries)) renumbered.emplace(std::to_string(next++), std::move(entries.at(key)));
    entries = std::move(renumbered);
}

namespace {
constexpr const char* unfinishedKey = "Unfinished";
}

void markUnfinished(PlistValue& dict, const std::string& path, const std::string& stored) {
    auto& root = *dict.asDictionary();
    auto& marks = root[unfinishedKey];
    if (!marks.asArray()) marks = PlistValue::Array{};
    marks.asArray()->push_back(PlistValue::Dictionary{{"path", path}, {"stored", stored}});
}

void clearUnfinished(PlistValue& dict, const std::string& path) {
    auto* root = dict.asDictionary();
    const auto found = root ? root->find(unfinishedKey) : decltype(root->find(unfinishedKey)){};
    if (!root || found == root->end() || !found->second.asArray()) return;
    auto& marks = *found->second.asArray();
    std::erase_if(marks, [&](const PlistValue& mark) {
        const auto* marked = mark.find("path");
        return marked && marked->asString() == path;
    });
    if (marks.empty()) root->erase(found);
}

std::vector<Unfinished> unfinished(const PlistValue& dict) {
    std::vector<Unfinished> steps;
    const auto* marks = dict.find(unfinishedKey);
    if (!marks || !marks->asArray()) return steps;
    for (const auto& mark : *marks->asArray()) {
        const auto* path = mark.find("path");
        const auto* stored = mark.find("stored");
        if (path && path->asString() && !path->asString()->empty())
            steps.push_back({*path->asString(), stored ? stored->asString().value_or("") : ""});
    }
    return steps;
}

void clearAllUnfinished(PlistValue& dict) {
    if (auto* root = dict.asDictionary()) root->erase(unfinishedKey);
}

namespace {
constexpr const char* temporariesKey = "Temporaries";
constexpr const char* roleNames[] = {"aside", "cipher", "show"};
}  // namespace

void addTemporary(PlistValue& dict, const Temporary& temporary) {
    auto all = temporaries(dict);
    all.push_back(temporary);
    setTemporaries(dict, all);
}

std::vector<Temporary> temporaries(const PlistValue& dict) {
    std::vector<Temporary> found;
    const auto* records = dict.find(temporariesKey);
    if (!records || !records->asArray()) return found;
    for (const auto& record : *records->asArray()) {
        const auto text = [&](const char* key) {
            const auto* value = record.find(key);
            return value ? value->asString().value_or("") : "";
        };
        const auto number = [&](const char* key) {
            const auto* value = record.find(key);
            return static_cast<std::uint64_t>(value ? value->asInteger().value_or(0) : 0);
        };
        Temporary temporary{text("path"),   text("of"), TemporaryRole::aside, number("device"), number("inode"),
                            static_cast<std::int64_t>(number("born"))};
        const auto role = std::find(std::begin(roleNames), std::end(roleNames), text("role"));
        if (temporary.path.empty() || temporary.of.empty() || role == std::end(roleNames)) continue;
        temporary.role = static_cast<TemporaryRole>(role - std::begin(roleNames));
        found.push_back(std::move(temporary));
    }
    return found;
}

void setTemporaries(PlistValue& dict, const std::vector<Temporary>& temporaries) {
    auto& root = *dict.asDictionary();
    if (temporaries.empty()) {
        root.erase(temporariesKey);
        return;
    }
    PlistValue::Array records;
    for (const auto& temporary : temporaries)
        records.push_back(PlistValue::Dictionary{{"path", temporary.path},
                                                 {"of", temporary.of},
                                                 {"role", roleNames[static_cast<int>(temporary.role)]},
                                                 {"device", static_cast<std::int64_t>(temporary.device)},
                                                 {"inode", static_cast<std::int64_t>(temporary.inode)},
                                                 {"born", temporary.born}});
    root[temporariesKey] = std::move(records);
}

}  // namespace sweepora::list

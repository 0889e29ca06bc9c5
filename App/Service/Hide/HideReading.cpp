/*
 * Turns the decrypted list into shared records, groups them by label and by type, and adds labels
 * to the stored list. A reload goes through adopt, which stores the clear dictionary in the model,
 * reads the records of the model's kind from it, then has filter group them. The groups hold the
 * same record objects as the flat list, so a change made through one is seen through the others.
 * New labels take the other direction: they are appended to the dictionary, which is then saved
 * whole.
 */
#include "App/Service/Hide/HideService.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "App/Service/Hide/ListEntries.h"

namespace sweepora {
namespace {

using platform::PlistValue;

std::string textOf(const PlistValue& entry, const char* key) {
    const auto* value = entry.find(key);
    return value ? value->asString().value_or("") : "";
}

// Accepts the key as an integer or as text, which is parsed like the collection's own keys; a
// missing or unparsable value gives 0.
std::int64_t finderInDBOf(const PlistValue& entry) {
    const auto* value = entry.find("finderInDB");
    if (!value) return 0;
    if (const auto number = value->asInteger()) return *number;
    return list::keyNumber(value->asString().value_or("")).value_or(0);
}

// A missing collection gives no records, and an entry that isn't a dictionary is skipped. Absent
// fields fall back to defaults: type file, state 0, shown as hidden (true) and empty strings.
std::vector<HideInfoRef> readCollection(const PlistValue& dict, HideKind kind) {
    std::vector<HideInfoRef> records;
    const auto* collection = dict.find(rawValue(kind));
    if (!collection || !collection->asDictionary()) return records;
    for (const auto& key : list::keysInOrder(*collection->asDictionary())) {
        const auto& entry = collection->asDictionary()->at(key);
        if (!entry.asDictionary()) continue;
        const auto* state = entry.find("state");
        const auto* isShow = entry.find("isShow");
        records.push_back(std::make_shared<HideInfo>(
            list::keyNumber(key).value_or(0), hideTypeFrom(textOf(entry, "type")).value_or(HideType::file),
            textOf(entry, "title"), textOf(entry, "originalPath"), textOf(entry, "encryptPath"), kind,
            textOf(entry, "label"), state ? static_cast<int>(state->asInteger().value_or(0)) : 0,
            isShow ? isShow->asBool().value_or(true) : true, finderInDBOf(entry)));
    }
    return records;
}

std::vector<std::string> labelsOf(const PlistValue& dict, const char* key) {
    std::vector<std::string> labels;
    const auto* stored = dict.find(key);
    if (!stored || !stored->asArray()) return labels;
    // An element that isn't a string becomes "" instead of being dropped, so positions still match
    // the stored array, which filter numbers its groups by.
    for (const auto& element : *stored->asArray()) labels.push_back(element.asString().value_or(""));
    return labels;
}

HideResult addLabel(PlistValue& dict, const char* key, const std::string& label, const char* same, const char* noArray) {
    auto* root = dict.asDictionary();
    auto found = root ? root->find(key) : decltype(root->find(key)){};
    // The null test must come first: without a root dictionary, found is only an empty iterator
    // and can't be compared.
    if (!root || found == root->end() || !found->second.asArray()) return {false, noArray};
    auto& labels = *found->second.asArray();
    // Labels are compared exactly, so "Work" and "work" count as two.
    if (std::find(labels.begin(), labels.end(), PlistValue(label)) != labels.end()) return {false, same};
    labels.emplace_back(label);
    return HideService::saveList(dict);
}

}  // namespace

std::vector<HideInfoRef> HideService::getHideInfo(const PlistValue& dict) { return readCollection(dict, HideKind::Hide); }

std::vector<HideInfoRef> HideService::getEncryptInfo(const PlistValue& dict) {
    return readCollection(dict, HideKind::Encrypt);
}

// Label groups follow the stored label list, so a label without entries still gets an empty group,
// while an entry whose label isn't stored appears only under its type.
std::pair<std::vector<HideLabelInfoRef>, std::vector<HideTypeInfoRef>> HideService::filter(
    const PlistValue& dict, const std::vector<HideInfoRef>& infos, HideKind kind) {
    std::map<HideType, std::vector<HideInfoRef>> byType;
    std::map<std::string, std::vector<HideInfoRef>> byLabel;
    for (const auto& info : infos) {
        byType[info->type].push_back(info);
        byLabel[info->label].push_back(info);
    }
    std::vector<HideLabelInfoRef> labels;
    const auto names = kind == HideKind::Hide ? getHideLabelInfo(dict) : getEncrpytLabelInfo(dict);
    for (const auto& name : names) {
        const auto found = byLabel.find(name);
        // The size before the push is the group's position: the first label gets 0, the second 1.
        labels.push_back(std::make_shared<HideLabelInfo>(HideLabelInfo{
            static_cast<std::int64_t>(labels.size()), name,
            found == byLabel.end() ? std::vector<HideInfoRef>{} : found->second, kind}));
    }
    std::vector<HideTypeInfoRef> types;
    // Indexing byType creates an empty vector for a type without entries, so there are always
    // three groups, with finder 0, 1 and 2.
    for (const auto type : allHideTypes())
        types.push_back(std::make_shared<HideTypeInfo>(
            HideTypeInfo{static_cast<std::int64_t>(types.size()), type, byType[type], kind, 0}));
    return {labels, types};
}

std::vector<std::string> HideService::getHideLabelInfo(const PlistValue& dict) { return labelsOf(dict, "HideLabel"); }

std::vector<std::string> HideService::getEncrpytLabelInfo(const PlistValue& dict) {
    return labelsOf(dict, "EncryptLabel");
}

HideResult HideService::addLabelToHideLabel(PlistValue& oldDictionary, const std::string& label) {
    return addLabel(oldDictionary, "HideLabel", label, "had same the hide label on plist", "get hide type array error");
}

HideResult HideService::addEncryptToHideLabel(PlistValue& oldDictionary, const std::string& label) {
    return addLabel(oldDictionary, "EncryptLabel", label, "had same the encrypt label on plist",
                    "get encrypt type array error");
}

namespace {

// The notice and problem are replaced even when opening failed. Success can come without a
// dictionary, when the list opened but didn't parse as one; the old records then stay although
// true is returned.
std::pair<bool, std::string> adopt(HideModel& model, HideService::Decrypted decrypted) {
    model.notice = decrypted.notice;
    model.problem = decrypted.problem;
    if (decrypted.ok && decrypted.dictionary) {
        model.plistDictonary = std::move(*decrypted.dictionary);
        // Reads from the model's own dictionary, because the decrypted one has just been moved
        // from.
        model.infos = model.kind == HideKind::Encrypt ? HideService::getEncryptInfo(model.plistDictonary)
                                                      : HideService::getHideInfo(model.plistDictonary);
        std::tie(model.labelInfos, model.typeInfos) = HideService::filter(model.plistDictonary, model.infos, model.kind);
    }
    return {decrypted.ok, decrypted.message};
}

}  // namespace

std::pair<bool, std::string> HideModel::reloadData() { return adopt(*this, HideService::decryptPlist()); }

std::pair<bool, std::string> HideModel::acceptOlderList() { return adopt(*this, HideService::acceptOlderList()); }

}  // namespace sweepora

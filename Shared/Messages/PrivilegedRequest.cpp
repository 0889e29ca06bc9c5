/*
 * Packs and unpacks the integer lists and dictionaries that a privileged request and its reply are
 * made of. Each encoder has a decoder that checks the layout: deleteEntryValue with deleteEntryOf,
 * movedReplyValue with movedIdentitiesOf, foldersValue with foldersFromValue. A decoder returns
 * nothing for a value of the wrong shape, so a caller never gets a half-read entry. The functions
 * share no state, only the layout constants below, so a change to one side of a pair needs the
 * same change to the other.
 */
#include "Shared/Messages/PrivilegedRequest.h"

#include <cstring>

namespace sweepora {
namespace {

constexpr std::int64_t scannedMark = -1;  // indices are never negative
constexpr std::size_t identityIntegers = 6;
constexpr std::size_t longestContentsKey = 256;  // a digest in hexadecimal is 64
constexpr std::size_t keyBytesPerInteger = sizeof(std::int64_t);
constexpr std::size_t movedLeading = 2;  // a moved entry's category and position

// Writes the six fields in the order identityAt reads them. Device and inode are unsigned and
// cross as signed integers; casting back gives the same bits, so large values survive.
void appendIdentity(std::vector<std::int64_t>& value, const platform::ItemIdentity& identity) {
    value.insert(value.end(), {static_cast<std::int64_t>(identity.device), static_cast<std::int64_t>(identity.inode),
                               identity.size, identity.modified, identity.changed, identity.born});
}

platform::ItemIdentity identityAt(const std::int64_t* fields) {
    return {static_cast<std::uint64_t>(fields[0]), static_cast<std::uint64_t>(fields[1]), fields[2], fields[3],
            fields[4], fields[5]};
}

}  // namespace

// The codes are separate values and not flags to combine: 1 and 2 are known, 3 is not. The enum
// has a fixed 64-bit underlying type, so casting an unknown number to it is well defined and
// merely matches no case.
bool isKnownOperation(std::int64_t type) {
    switch (static_cast<OperationType>(type)) {
    case OperationType::deleteItems:
    case OperationType::shredder:
    case OperationType::move:
    case OperationType::usb:
    case OperationType::getWIFIInfo:
    case OperationType::dns:
    case OperationType::usbTrashFile:
    case OperationType::addFileToNTFS:
    case OperationType::moveFileToNTFS:
    case OperationType::handleUSB:
    case OperationType::unmountNTFS:
    case OperationType::stop:
    case OperationType::start:
        return true;
    }
    return false;
}

// An unknown code is unanswered too, since the default case defers to isKnownOperation: 16 gives
// true, while -1 and 3 give false.
bool isAnswered(std::int64_t type) {
    switch (static_cast<OperationType>(type)) {
    case OperationType::stop:
    case OperationType::start:
        return false;
    default:
        return isKnownOperation(type);
    }
}

// For indices {2, 5} and a 10-byte key the value is 2, 5, -1, six identity integers, 10, then two
// words of key bytes: 12 integers. The key's length is not checked here, but deleteEntryOf refuses
// one above 256 bytes.
std::vector<std::int64_t> deleteEntryValue(const DeleteEntry& entry) {
    std::vector<std::int64_t> value = entry.indices;
    if (!entry.scanned) return value;
    const platform::ItemIdentity& identity = entry.scanned->identity;
    const std::string& key = entry.scanned->contentsKey;
    value.push_back(scannedMark);
    appendIdentity(value, identity);
    value.push_back(static_cast<std::int64_t>(key.size()));
    for (std::size_t at = 0; at < key.size(); at += keyBytesPerInteger) {
        // Starting from zero pads the last word: a 10-byte key fills one word and two bytes of the
        // next.
        std::int64_t word = 0;
        std::memcpy(&word, key.data() + at, std::min(keyBytesPerInteger, key.size() - at));
        value.push_back(word);
    }
    return value;
}

std::optional<DeleteEntry> deleteEntryOf(const std::vector<std::int64_t>& value) {
    // The first negative number ends the indices. Only the first counts, because identity fields
    // after it may be negative as well.
    const auto mark = std::find_if(value.begin(), value.end(), [](std::int64_t number) { return number < 0; });
    DeleteEntry entry{{value.begin(), mark}, std::nullopt};
    if (mark == value.end()) return entry;
    const std::size_t start = static_cast<std::size_t>(mark - value.begin()) + 1;
    // Proves that the identity and the key length are there before they are read through a raw
    // pointer.
    if (*mark != scannedMark || value.size() < start + identityIntegers + 1) return std::nullopt;
    const std::int64_t* fields = value.data() + start;
    const std::int64_t keyLength = fields[identityIntegers];
    if (keyLength < 0 || static_cast<std::size_t>(keyLength) > longestContentsKey) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(keyLength);
    const std::size_t words = (length + keyBytesPerInteger - 1) / keyBytesPerInteger;
    // The size must match exactly, so trailing integers are refused as well as missing ones. In
    // the 12-integer example start is 3 and words is (10 + 7) / 8 = 2, and 3 + 6 + 1 + 2 = 12.
    if (value.size() != start + identityIntegers + 1 + words) return std::nullopt;
    ScannedItem scanned;
    scanned.identity = identityAt(fields);
    // Sized to whole words for the copy, then trimmed to the real length to drop the padding.
    scanned.contentsKey.resize(words * keyBytesPerInteger);
    if (words) std::memcpy(scanned.contentsKey.data(), fields + identityIntegers + 1, words * keyBytesPerInteger);
    scanned.contentsKey.resize(length);
    entry.scanned = std::move(scanned);
    return entry;
}

std::vector<std::int64_t> movedReplyValue(const std::vector<std::int64_t>& asked, const platform::ItemIdentity& before,
                                          const platform::ItemIdentity& after) {
    std::vector<std::int64_t> value = replyValue(asked, movedLeading, ErrorKind::success);
    if (value.size() != movedLeading + 1) return value;  // a request value cut short names no place
    appendIdentity(value, before);
    appendIdentity(value, after);
    return value;
}

// A full value has 2 + 1 + 2 * 6 = 15 integers with the code at index 2. A failure, or a success
// without identities, gives nothing.
std::optional<MovedIdentities> movedIdentitiesOf(const std::vector<std::int64_t>& value) {
    constexpr std::size_t code = movedLeading;
    if (value.size() != code + 1 + 2 * identityIntegers || value[code] != static_cast<std::int64_t>(ErrorKind::success))
        return std::nullopt;
    return MovedIdentities{identityAt(value.data() + code + 1), identityAt(value.data() + code + 1 + identityIntegers)};
}

platform::XPCValue foldersValue(const Folders& folders) {
    platform::XPCValue::Dictionary dictionary;
    for (const auto& [key, numbers] : folders) {
        platform::XPCValue::Array array;
        array.reserve(numbers.size());
        for (std::int64_t number : numbers) array.emplace_back(number);
        dictionary.emplace(key, std::move(array));
    }
    return dictionary;
}

std::optional<Folders> foldersFromValue(const platform::XPCValue& value) {
    using Type = platform::XPCValue::Type;
    if (value.isNull()) return Folders{};
    if (value.type() != Type::Dictionary) return std::nullopt;
    Folders folders;
    for (const auto& [key, entry] : value.asDictionary()) {
        if (entry.type() != Type::Array) return std::nullopt;
        std::vector<std::int64_t> numbers;
        numbers.reserve(entry.asArray().size());
        for (const auto& number : entry.asArray()) {
            if (number.type() != Type::Int64) return std::nullopt;
            numbers.push_back(number.asInt64());
        }
        // The end hint makes inserting cheap when keys come in ascending order; in another order
        // the result is the same.
        folders.emplace_hint(folders.end(), key, std::move(numbers));
    }
    return folders;
}

}  // namespace sweepora

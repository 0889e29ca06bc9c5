/*
 * Reads a logins.json into an ordered JSON document in stages, so that an oversized one is turned
 * away before its tree is built. The byte bound applies as the file is fetched, ValueCount then
 * runs over the text, and only a count within the bound leads to the full parse.
 */
#include "App/Service/Privacy/LoginsFile.h"

#include "App/Service/Privacy/PrivacyInfos.h"

namespace sweepora::LoginsFile {

namespace {

// Counts the values of a document as it is read, building nothing, and stops it past the bound.
struct ValueCount {
    using json = nlohmann::ordered_json;
    std::size_t values = 0;
    // The count stops at one past the bound, which is how read() knows it was exceeded. Keys count
    // too: {"id":1} adds 3.
    bool add() { return ++values <= valuesAtMost; }
    bool null() { return add(); }
    bool boolean(bool) { return add(); }
    bool number_integer(json::number_integer_t) { return add(); }
    bool number_unsigned(json::number_unsigned_t) { return add(); }
    bool number_float(json::number_float_t, const json::string_t&) { return add(); }
    bool string(json::string_t&) { return add(); }
    bool binary(json::binary_t&) { return add(); }
    bool start_object(std::size_t) { return add(); }
    bool key(json::string_t&) { return add(); }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return add(); }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

}  // namespace

std::optional<nlohmann::ordered_json> read(const std::string& path, DatabaseProblem& problem) {
    const auto bytes = PrivacyInfos::storeBytes(path, largestFile, problem);
    if (!bytes) return std::nullopt;
    ValueCount count;
    // The result is ignored: malformed text just ends the count early, and the parse below rejects
    // it.
    nlohmann::ordered_json::sax_parse(*bytes, &count, nlohmann::json::input_format_t::json, false);
    if (count.values > valuesAtMost) {
        problem = DatabaseProblem::TooLarge;
        return std::nullopt;
    }
    auto document = nlohmann::ordered_json::parse(*bytes, nullptr, false);
    // Set before the check, so `problem` means something only when nothing is returned.
    problem = DatabaseProblem::Unreadable;
    if (document.is_discarded()) return std::nullopt;
    return document;
}

}  // namespace sweepora::LoginsFile

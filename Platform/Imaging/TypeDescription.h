#pragma once
#include <string>
#include <string_view>
#include <vector>

// What the shared MIME database calls a kind of file ("PDF document", "folder"), in the session's
// language where the database words it so and in English otherwise. Each kind is looked up once per
// process and its text kept for the life of the process: every answer for one kind is the same
// object. Safe on any thread.
namespace platform::typeDescription {

// Of a file by its name alone; the file itself is never read.
const std::string& ofFileName(std::string_view name);
const std::string& ofFolder();
const std::string& ofSymbolicLink();

// The database's description of `mimeType` in the first of `languages` it is worded in (tags such as
// "ja-JP", "zh-Hant-TW" or "pt_BR"; "C" and the English tags take the English text), else in English;
// empty for a type the database does not describe. Read from the database at every call.
std::string read(std::string_view mimeType, const std::vector<std::string>& languages);

}  // namespace platform::typeDescription

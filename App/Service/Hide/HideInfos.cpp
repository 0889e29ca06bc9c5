/*
 * Stores the constructor's arguments unchanged in the record, moving the four strings in so their
 * text isn't copied twice; no argument is checked or normalised here.
 */
#include "App/Service/Hide/HideInfos.h"

namespace sweepora {

HideInfo::HideInfo(std::int64_t finder, HideType type, std::string title, std::string originalPath,
                   std::string encryptPath, HideKind kind, std::string label, int state, bool showOrHide,
                   std::int64_t finderInDB)
    : finder(finder), type(type), title(std::move(title)), originalPath(std::move(originalPath)),
      encryptPath(std::move(encryptPath)), kind(kind), label(std::move(label)), state(state),
      showOrHide(showOrHide), finderInDB(finderInDB) {}

}  // namespace sweepora

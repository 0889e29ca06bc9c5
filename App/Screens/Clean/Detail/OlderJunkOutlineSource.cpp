/*
 * Makes a new `iPhotoJunkDetailDetailDD` on each call and returns it as the base type, so callers
 * need only the forward declaration.
 */
#include "App/Screens/Clean/Detail/OlderJunkOutlineSource.h"

#include "App/Screens/Lists/DetailDetailDD.h"

namespace sweepora {

std::shared_ptr<DetailDetailDD> makeOlderJunkOutlineSource(const std::vector<DetailInfoPtr>& details,
                                                           const std::string& cellName) {
    return std::make_shared<iPhotoJunkDetailDetailDD>(details, cellName);
}

}  // namespace sweepora

// One input is the bytes of a property list file, XML or binary. What is read must write back in
// its own format to bytes that read again: a list read from outside is written back in place (a
// browser's download list).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::PropertyList;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto value = PropertyList::fromBytes(bytes);
    if (value && !PropertyList::fromBytes(PropertyList::toBytes(*value, PropertyList::formatOf(bytes)))) std::abort();
    return 0;
}

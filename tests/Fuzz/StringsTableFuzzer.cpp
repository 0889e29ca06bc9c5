// One input is the bytes of a string table file, in any of the forms it is read in.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Foundation/StringsTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::StringsTable::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

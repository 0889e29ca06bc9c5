// One input is the bytes of a binary cookie file. What is read must write back to bytes that read
// again with the same cookies: a clean writes the file back without the cookies it removed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "App/Service/Privacy/BinaryCookies.h"

namespace {

std::size_t cookieCount(const sweepora::BinaryCookies& file) {
    std::size_t count = 0;
    for (const auto& page : file.pages) count += page.size();
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sweepora::BinaryCookies;
    const auto file = BinaryCookies::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file) return 0;
    const auto again = BinaryCookies::parse(file->serialize());
    if (!again || cookieCount(*again) != cookieCount(*file)) std::abort();
    return 0;
}

// One input is the bytes of a binary cookie file. What is read must write back to bytes that read
// again with the same cookies: a clean writes the file back without the cookies it removed. Inputs
// run to a megabyte unless -max_len says otherwise: a file whose records amplify (page offsets naming
// one large cookie again and again) needs room for thousands of offsets and the cookie they name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "App/Service/Privacy/BinaryCookies.h"

namespace {

std::size_t cookieCount(const sweepora::BinaryCookies& file) {
    std::size_t count = 0;
    for (const auto& page : file.pages) count += page.size();
    return count;
}

}  // namespace

// libFuzzer reads its flags after this, from the arguments as left here.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> arguments(*argv, *argv + *argc);
    for (const char* argument : arguments)
        if (std::string_view(argument).starts_with("-max_len=")) return 0;
    static char maxLength[] = "-max_len=1048576";
    arguments.insert(arguments.begin() + 1, maxLength);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size() - 1);
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sweepora::BinaryCookies;
    const auto file = BinaryCookies::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file) return 0;
    const auto again = BinaryCookies::parse(file->serialize());
    if (!again || cookieCount(*again) != cookieCount(*file)) std::abort();
    return 0;
}

// An XML property list of one dictionary of `keys` keys, read or refused, and the same list in
// binary. The parser's read of one XML dictionary grows with the square of its keys; the bound on
// them keeps every read under a second. Goal: under 1 s at the bound, a refusal in milliseconds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Platform/Foundation/PlistBounds.h"
#include "Platform/Foundation/PropertyList.h"

namespace {

std::string xmlDictionary(std::int64_t keys) {
    std::string xml = "<plist version=\"1.0\"><dict>";
    for (std::int64_t i = 0; i < keys; ++i) xml += "<key>setting" + std::to_string(i) + "</key><string>v</string>";
    return xml + "</dict></plist>";
}

void read(benchmark::State& state, const std::string& bytes) {
    bool parsed = false;
    for (auto _ : state) {
        parsed = platform::PropertyList::fromBytes(bytes).has_value();
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["read"] = parsed ? 1 : 0;
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void xml(benchmark::State& state) { read(state, xmlDictionary(state.range(0))); }

void binary(benchmark::State& state) {
    const auto value = platform::PropertyList::fromBytes(xmlDictionary(state.range(0)));
    read(state, value ? platform::PropertyList::toBytes(*value, platform::PlistFormat::Binary) : std::string());
}

constexpr std::int64_t bound = platform::PlistBounds::maxXmlKeys;

}  // namespace

BENCHMARK(xml)->Arg(10000)->Arg(50000)->Arg(bound)->Arg(bound + 1)->Arg(490000)->Unit(benchmark::kMillisecond);
BENCHMARK(binary)->Arg(10000)->Arg(bound)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

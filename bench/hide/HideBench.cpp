// The passcode key derivation at the cost a new vault list uses, sealing throughput in memory, and
// sealing a file with the check of what was written (the page cache, no sync: the crypto pipeline alone).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

#include "Platform/System/Sealing.h"

namespace {

void BM_PasscodeKey(benchmark::State& state) {
    const platform::KeyCost cost{static_cast<std::uint64_t>(state.range(0)), static_cast<std::uint64_t>(state.range(1)) << 20};
    platform::Sealing::acceptCost(cost);
    const platform::SecretText passcode("a passcode of ordinary length");
    const auto salt = platform::Sealing::newSalt();
    for (auto _ : state) benchmark::DoNotOptimize(platform::SealKey::derive(passcode, salt, cost));
}
// Passes, MiB. The second line is the cost a new list uses.
BENCHMARK(BM_PasscodeKey)->Args({2, 64})->Args({3, 64})->Args({3, 256})->Unit(benchmark::kMillisecond);

void BM_SealInMemory(benchmark::State& state) {
    platform::Sealing::acceptCost({1, 8192});
    const auto key = platform::SealKey::derive(platform::SecretText("p"), platform::Sealing::newSalt(), {1, 8192});
    const std::string clear(static_cast<std::size_t>(state.range(0)) << 20, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(platform::Sealing::sealBytes(clear, *key, {}));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(clear.size()));
}
BENCHMARK(BM_SealInMemory)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_SealFileVerified(benchmark::State& state) {
    platform::Sealing::acceptCost({1, 8192});
    const auto key = platform::SealKey::derive(platform::SecretText("p"), platform::Sealing::newSalt(), {1, 8192});
    char clearName[] = "/tmp/sweepora-seal-bench-XXXXXX";
    char sealedName[] = "/tmp/sweepora-sealed-bench-XXXXXX";
    const int in = ::mkstemp(clearName);
    const int out = ::mkstemp(sealedName);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < state.range(0); ++i)
        if (::write(in, block.data(), block.size()) != static_cast<ssize_t>(block.size())) state.SkipWithError("write");
    for (auto _ : state) {
        ::lseek(in, 0, SEEK_SET);
        if (::ftruncate(out, 0) != 0 || platform::Sealing::sealFdVerified(in, out, out, *key, {}))
            state.SkipWithError("seal");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(block.size()));
    ::close(in);
    ::close(out);
    std::remove(clearName);
    std::remove(sealedName);
}
// MiB.
BENCHMARK(BM_SealFileVerified)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

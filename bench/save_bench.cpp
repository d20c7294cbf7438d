#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "save/marshal_check.h"
#include "save/markers.h"
#include "save/save_file.h"
#include "save/search.h"

namespace velgarin {
namespace {

// The synthetic save made by make_big_save.rb; see bench/README.md.
const Bytes& big_save() {
    static const Bytes bytes = [] {
        const char* path = std::getenv("VELGARIN_BENCH_SAVE");
        if (path == nullptr) {
            std::cerr << "set VELGARIN_BENCH_SAVE to the file make_big_save.rb wrote\n";
            std::exit(2);
        }
        Result<Bytes> file = read_save_file(path);
        if (!file) {
            std::cerr << file.reason() << '\n';
            std::exit(2);
        }
        return std::move(file).value();
    }();
    return bytes;
}

void BM_CheckMarshal(benchmark::State& state) {
    const Bytes& save = big_save();
    for (auto _ : state) benchmark::DoNotOptimize(check_marshal(save));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * save.size()));
}
BENCHMARK(BM_CheckMarshal)->Unit(benchmark::kMillisecond);

void BM_RelocateMarkers(benchmark::State& state) {
    const Bytes& save = big_save();
    for (auto _ : state) benchmark::DoNotOptimize(relocate_markers(save));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * save.size()));
}
BENCHMARK(BM_RelocateMarkers)->Unit(benchmark::kMillisecond);

void BM_NthOccurrence(benchmark::State& state) {
    const Bytes& save = big_save();
    for (auto _ : state) benchmark::DoNotOptimize(nth_occurrence(save, "6F3B", 50000));
}
BENCHMARK(BM_NthOccurrence)->Unit(benchmark::kMillisecond);

void BM_FindAnchoredBefore(benchmark::State& state) {
    const Bytes& save = big_save();
    for (auto _ : state) benchmark::DoNotOptimize(find_anchored_before(save, "49220832313406", 5, -6, "6F"));
}
BENCHMARK(BM_FindAnchoredBefore)->Unit(benchmark::kMicrosecond);

void BM_ReplaceBytes(benchmark::State& state) {
    const Bytes& save = big_save();
    const Bytes patch{0x69, 0x02, 0x2C, 0x01};
    for (auto _ : state) benchmark::DoNotOptimize(replace_bytes(save, save.size() / 2, 3, patch));
}
BENCHMARK(BM_ReplaceBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velgarin

BENCHMARK_MAIN();

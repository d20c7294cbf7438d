// The format's own costs on a large synthetic save: the check, the tree, the document, the
// comparison and a splice.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "catalogue/catalogue.h"
#include "document/save_document.h"
#include "marshal/codecs.h"
#include "marshal/marshal_check.h"
#include "marshal/marshal_tree.h"
#include "marshal/splice.h"
#include "marshal/value_compare.h"
#include "save/save_file.h"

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

// The tree of an image that outlives it.
MarshalTree tree_of(const Bytes& image) {
    MarshalTree tree;
    read_marshal_tree(image, tree);
    return tree;
}

void BM_CheckMarshal(benchmark::State& state) {
    const Bytes& save = big_save();
    for (auto _ : state)
        benchmark::DoNotOptimize(check_marshal(save));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * save.size()));
}
BENCHMARK(BM_CheckMarshal)->Unit(benchmark::kMillisecond);

// Walks the trees of the whole save on both sides: a copy of it, so every value is compared.
void BM_CompareImages(benchmark::State& state) {
    const Bytes& save = big_save();
    const Bytes edited = save;
    const MarshalTree before = tree_of(save);
    const MarshalTree after = tree_of(edited);
    for (auto _ : state) {
        std::size_t changes = 0;
        compare_images(before, after, [&](const ValueChange&) { return ++changes > 0; });
        benchmark::DoNotOptimize(changes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 2 * save.size()));
}
BENCHMARK(BM_CompareImages)->Unit(benchmark::kMillisecond);

// A grown save is mostly large integer arrays: about 12 MB of integers of one to three bytes.
const Bytes& integer_array() {
    static const Bytes bytes = [] {
        constexpr std::int32_t kCount = 4'000'000;
        Bytes image{4, 8, '['};
        const Bytes length = encode_count(kCount);
        image.insert(image.end(), length.begin(), length.end());
        for (std::int32_t i = 0; i < kCount; ++i) {
            const Bytes code = encode_small_int((i * 37) % 40'000);
            image.push_back('i');
            image.insert(image.end(), code.begin(), code.end());
        }
        return image;
    }();
    return bytes;
}

void BM_CheckIntegerArray(benchmark::State& state) {
    const Bytes& image = integer_array();
    for (auto _ : state)
        benchmark::DoNotOptimize(check_marshal(image));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_CheckIntegerArray)->Unit(benchmark::kMillisecond);

void BM_CompareIntegerArray(benchmark::State& state) {
    const Bytes& image = integer_array();
    Bytes edited = image;
    edited[edited.size() - 1] ^= 1;
    const MarshalTree before = tree_of(image);
    const MarshalTree after = tree_of(edited);
    for (auto _ : state) {
        std::size_t changes = 0;
        compare_images(before, after, [&](const ValueChange&) { return ++changes > 0; });
        benchmark::DoNotOptimize(changes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 2 * image.size()));
}
BENCHMARK(BM_CompareIntegerArray)->Unit(benchmark::kMillisecond);

// The walk the document is built from: the check's walk, keeping a node per value.
void BM_ReadTree(benchmark::State& state) {
    const Bytes& save = big_save();
    for (auto _ : state) {
        MarshalTree tree;
        benchmark::DoNotOptimize(read_marshal_tree(save, tree));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * save.size()));
}
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);

void BM_ReadTreeIntegerArray(benchmark::State& state) {
    const Bytes& image = integer_array();
    for (auto _ : state) {
        MarshalTree tree;
        benchmark::DoNotOptimize(read_marshal_tree(image, tree));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_ReadTreeIntegerArray)->Unit(benchmark::kMillisecond);

// The walk, then the party and every general found in it (98,000 objects, 58 of them named
// by the catalogue).
void BM_ReadDocument(benchmark::State& state) {
    const Bytes& save = big_save();
    const CatalogueLists lists = catalogue_lists(builtin_catalogue());
    for (auto _ : state)
        benchmark::DoNotOptimize(read_document(save, lists));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * save.size()));
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_ApplySplice(benchmark::State& state) {
    const Bytes& save = big_save();
    const Splice patch{save.size() / 2, 3, Bytes{0x69, 0x02, 0x2C, 0x01}};
    for (auto _ : state)
        benchmark::DoNotOptimize(apply_splices(save, {patch}));
}
BENCHMARK(BM_ApplySplice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velgarin

BENCHMARK_MAIN();

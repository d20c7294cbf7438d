#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "pages/generals/general_pane.h"
#include "pages/generals/save_general_edits.h"
#include "pages/load_save.h"
#include "pages/memory_window.h"
#include "save/marshal_values.h"
#include "save/save_file.h"
#include "save/splice.h"

namespace velgarin {
namespace {

// The saves make_general_saves.rb wrote: all 58 generals with 60 skills, at 1x, 4x, 16x.
std::string save_path(std::int64_t scale) {
    const char* folder = std::getenv("VELGARIN_BENCH_FOLDER");
    if (folder == nullptr) {
        std::cerr << "set VELGARIN_BENCH_FOLDER to the folder make_general_saves.rb wrote\n";
        std::exit(2);
    }
    return std::string(folder) + "/generals_" + std::to_string(scale) + "x.sav";
}

struct Opened {
    ProgramState state;
    MemoryWindow window;

    explicit Opened(const std::string& path) {
        window.open_dialog.answer_with(path);
        open_save(state, CatalogueSource::builtin(), window.controls());
    }
};

// What `show` does: load, then show every general so its edit rules run.
void BM_LoadAndShowEveryGeneral(benchmark::State& bench) {
    Opened opened(save_path(bench.range(0)));
    for (auto _ : bench) {
        if (!load_save(opened.state, opened.window.controls())) bench.SkipWithError("load failed");
        for (int entry = 0; entry < opened.window.generals.count(); ++entry) {
            opened.window.generals.select(entry);
            on_general_selected(opened.state.generals, opened.window.controls());
        }
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(opened.state.image.size()));
}
BENCHMARK(BM_LoadAndShowEveryGeneral)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// What `general` does up to the write: load, one edit, every general's splices, the patch.
void BM_GeneralEdit(benchmark::State& bench) {
    Opened opened(save_path(bench.range(0)));
    for (auto _ : bench) {
        if (!load_save(opened.state, opened.window.controls())) bench.SkipWithError("load failed");
        opened.window.attributes[0].set_text("77");
        on_bonus_changed(opened.state.generals, 0, opened.window.controls());
        GeneralEdits edits = general_edit_splices(opened.state.generals);
        benchmark::DoNotOptimize(apply_splices(opened.state.image, std::move(edits.splices)));
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(opened.state.image.size()));
}
BENCHMARK(BM_GeneralEdit)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// What `diff` does: both saves read value by value, then compared.
void BM_CompareSaves(benchmark::State& bench) {
    Result<Bytes> file = read_save_file(save_path(bench.range(0)));
    if (!file) return bench.SkipWithError(file.reason().c_str());
    const Bytes& before = file.value();
    for (auto _ : bench) {
        const auto old_values = read_values(before);
        const auto new_values = read_values(before);
        benchmark::DoNotOptimize(compare_values(old_values.value(), new_values.value()));
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(2 * before.size()));
}
BENCHMARK(BM_CompareSaves)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velgarin

BENCHMARK_MAIN();

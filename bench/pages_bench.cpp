// What a user waits for on saves grown to 64 times a real one: the window's load and open, a
// general's save checked, two saves compared.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "catalogue/unpack.h"
#include "document/check_edit.h"
#include "save/save_file.h"
#include "marshal/marshal_check.h"
#include "marshal/splice.h"
#include "support/memory_window.h"
#include "window/generals/general_pane.h"
#include "window/generals/save_general_edits.h"
#include "window/load_save.h"
#include "window/save_command.h"

namespace velgarin {
namespace {

// The saves make_grown_saves.rb wrote: all 58 generals with 40 skills, at 1x to 64x.
std::string save_path(std::int64_t scale) {
    const char* folder = std::getenv("VELGARIN_BENCH_FOLDER");
    if (folder == nullptr) {
        std::cerr << "set VELGARIN_BENCH_FOLDER to the folder make_grown_saves.rb wrote\n";
        std::exit(2);
    }
    return std::string(folder) + "/grown_" + std::to_string(scale) + "x.sav";
}

struct Opened {
    ProgramState state;
    MemoryWindow window;

    explicit Opened(const std::string& path) {
        window.open_dialog.answer_with(path);
        open(CatalogueSource::builtin());
    }

    void open(const CatalogueSource& catalogue) {
        if (const auto picked = open_save(state, catalogue, window.controls()))
            state.chosen_file = *picked;
    }

    // The window's load, its worker's read and its thread's taking over done in turn.
    bool load() {
        LoadResult read = read_for_pages(state.chosen_file, state.catalogue);
        const bool ok = read.status.ok();
        take_load(state, std::move(read));
        render_pages(state, window.controls());
        return ok;
    }

    // 刘备's 武 raised by one, as a user's one-bonus edit.
    void edit_a_bonus() {
        window.bonuses[0].set_text(
            std::to_string(state.document.generals[0].bonuses[0]->value + 1));
        on_bonus_changed(state.pages.generals, 0, window.controls());
    }
};

void scales(benchmark::internal::Benchmark* bench) {
    for (int scale : {1, 4, 16, 64})
        bench->Arg(scale);
    bench->Unit(benchmark::kMillisecond);
}

// The window's load, then every general shown in turn.
void BM_LoadAndShowEveryGeneral(benchmark::State& bench) {
    Opened opened(save_path(bench.range(0)));
    for (auto _ : bench) {
        if (!opened.load())
            bench.SkipWithError("load failed");
        for (int entry = 0; entry < opened.window.generals.count(); ++entry) {
            opened.window.generals.select(entry);
            on_general_selected(opened.state, opened.window.controls());
        }
    }
    bench.SetBytesProcessed(bench.iterations() *
                            static_cast<std::int64_t>(opened.state.document.image.size()));
}
BENCHMARK(BM_LoadAndShowEveryGeneral)->Apply(scales);

// The window's whole open after its file dialog: the catalogue read afresh from the zb.dll
// it wrote beside the program, every list refilled, the save read and every page filled.
void BM_WindowOpen(benchmark::State& bench) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "velgarin-bench-catalogue";
    std::filesystem::create_directories(folder);
    const CatalogueSource catalogue = unpack_catalogue(folder);
    if (!catalogue.path())
        return bench.SkipWithError("zb.dll not written");
    Opened opened(save_path(bench.range(0)));
    for (auto _ : bench) {
        opened.open(catalogue);
        if (!opened.load())
            bench.SkipWithError("load failed");
    }
    bench.SetBytesProcessed(bench.iterations() *
                            static_cast<std::int64_t>(opened.state.document.image.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowOpen)->Apply(scales);

// The 武将 page's save on the window's thread, all but the disk write: the page's edit
// planned, the patched image checked, compared with the loaded one against the edit and
// read again into a document that must hold it.
void BM_GeneralSaveCheck(benchmark::State& bench) {
    Opened opened(save_path(bench.range(0)));
    if (!opened.load())
        return bench.SkipWithError("load failed");
    opened.edit_a_bonus();
    for (auto _ : bench) {
        const Edit edit = general_page_edit(opened.state).value();
        const Result<PlannedEdit> plan = plan_edit(opened.state.document, edit);
        const Result<Bytes> patched =
            apply_splices(opened.state.document.image, plan.value().splices);
        const MarshalVerdict checked = check_marshal(patched.value());
        const auto changes =
            intended_changes(opened.state.document.image, patched.value(), plan.value().intent);
        const SaveDocument after = load_document(patched.value(), opened.state.document.catalogue);
        const Status read_back = edit_reads_back(opened.state.document, after, edit);
        if (!checked.well_formed() || !changes || changes.value().size() != 1 || !read_back)
            bench.SkipWithError("not one change");
    }
    bench.SetBytesProcessed(bench.iterations() *
                            static_cast<std::int64_t>(opened.state.document.image.size()));
}
BENCHMARK(BM_GeneralSaveCheck)->Apply(scales);

// What `diff` does after reading: both saves walked side by side.
void BM_CompareSaves(benchmark::State& bench) {
    Opened opened(save_path(bench.range(0)));
    if (!opened.load())
        return bench.SkipWithError("load failed");
    opened.edit_a_bonus();
    const Result<PlannedEdit> plan =
        plan_edit(opened.state.document, general_page_edit(opened.state).value());
    const Bytes before = opened.state.document.image;
    const Bytes after = apply_splices(before, plan.value().splices).value();
    for (auto _ : bench) {
        std::size_t changes = 0;
        compare_images(before, after, [&](const ValueChange&) { return ++changes > 0; });
        benchmark::DoNotOptimize(changes);
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(2 * before.size()));
}
BENCHMARK(BM_CompareSaves)->Apply(scales);

}  // namespace
}  // namespace velgarin

BENCHMARK_MAIN();

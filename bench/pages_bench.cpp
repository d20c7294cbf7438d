// What a user waits for on saves grown to 64 times a real one: the window's load and open, a
// general's save checked, the window's whole save, two saves compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench_host.h"
#include "catalogue/unpack.h"
#include "document/plan_edit.h"
#include "document/write_edit.h"
#include "marshal/splice.h"
#include "marshal/value_compare.h"
#include "support/memory_window.h"
#include "window/generals/general_pane.h"
#include "window/generals/save_general_edits.h"
#include "window/load_save.h"
#include "window/save_command.h"
#include "window/window_roles.h"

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
// planned, the patched image walked once, compared with the loaded one against the edit and
// read into a document that must hold it.
void BM_GeneralSaveCheck(benchmark::State& bench) {
    Opened opened(save_path(bench.range(0)));
    if (!opened.load())
        return bench.SkipWithError("load failed");
    opened.edit_a_bonus();
    const WriteOptions dry_run{true, false, false, Language::english};
    for (auto _ : bench) {
        const Edit edit = general_page_edit(opened.state).value();
        const Result<Written> written =
            write_edit(opened.state.chosen_file, opened.state.document, edit, dry_run);
        if (!written || written.value().lines.size() != 1)
            bench.SkipWithError("not one change");
    }
    bench.SetBytesProcessed(bench.iterations() *
                            static_cast<std::int64_t>(opened.state.document.image.size()));
}
BENCHMARK(BM_GeneralSaveCheck)->Apply(scales);

// The 武将 page's 保存 clicked, through the controller both windows run, until the pages
// show what was saved: the write (the version kept, the new file flushed and renamed) and
// the pages refilled. The 武 box is typed anew before each click, outside the time.
void BM_WindowSave(benchmark::State& bench) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "velgarin-bench-window-save";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path save = folder / "save.sav";
    fs::copy_file(save_path(bench.range(0)), save);
    ::setenv("VELGARIN_HISTORY_DIR", (folder / "history").c_str(), 1);

    MemoryWindow window;
    BenchHost host;
    WindowController controller(CatalogueSource::builtin(), host);
    controller.attach(window.controls());
    window.open_dialog.answer_with(save.string());
    controller.open_clicked();
    host.settle(controller);
    const auto& rules = actions::edit_rules();
    const auto bonus = std::find_if(rules.begin(), rules.end(), [](const actions::EditRule& r) {
        return r.control == roles::kBonusBoxes[0];
    });
    const auto& commands = actions::commands();
    const auto save_button =
        std::find_if(commands.begin(), commands.end(), [](const actions::Command& c) {
            return c.control == layout::ControlId::generals_save_button;
        });
    int typed = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        window.bonuses[0].set_text(std::to_string(10 + typed++ % 2));
        controller.text_edited(*bonus);
        bench.ResumeTiming();
        if (!controller.command(*save_button))
            bench.SkipWithError("not saved");
        host.settle(controller);
    }
    controller.stop();
    fs::remove_all(folder);
}
BENCHMARK(BM_WindowSave)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The comparison `diff` and every save make, of two saves' trees.
void BM_CompareSaves(benchmark::State& bench) {
    Opened opened(save_path(bench.range(0)));
    if (!opened.load())
        return bench.SkipWithError("load failed");
    opened.edit_a_bonus();
    const Result<PlannedEdit> plan =
        plan_edit(opened.state.document, general_page_edit(opened.state).value());
    const Bytes before = opened.state.document.image;
    const Bytes after = apply_splices(before, plan.value().splices).value();
    MarshalTree before_tree;
    MarshalTree after_tree;
    read_marshal_tree(before, before_tree);
    read_marshal_tree(after, after_tree);
    for (auto _ : bench) {
        std::size_t changes = 0;
        compare_images(before_tree, after_tree, [&](const ValueChange&) { return ++changes > 0; });
        benchmark::DoNotOptimize(changes);
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(2 * before.size()));
}
BENCHMARK(BM_CompareSaves)->Apply(scales);

}  // namespace
}  // namespace velgarin

BENCHMARK_MAIN();

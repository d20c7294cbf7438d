#pragma once
// A fixture save copied into a folder of its own and opened as the window opens it, for tests
// of the page logic without a toolkit.

#include <string>

#include "save/save_file.h"
#include "support/memory_window.h"
#include "support/test_files.h"
#include "window/load_save.h"

namespace velgarin::test {

// A fixture save copied into a folder of its own, opened and loaded as the window does.
struct LoadedSave {
    explicit LoadedSave(const std::string& fixture) : path(dir.copy_fixture(fixture)) { reopen(); }

    void reopen() {
        window.open_dialog.answer_with(utf8_of(path));
        if (const auto picked = open_save(state, CatalogueSource::builtin(), window.controls()))
            state.chosen_file = *picked;
        load_status = reload();
    }
    // The reload that follows every save, shown in the window as the window shows it.
    Status reload() {
        LoadResult load = read_for_pages(state.chosen_file, state.catalogue);
        const Status status = load.status;
        take_load(state, std::move(load));
        render_pages(state, window.controls());
        return status;
    }

    const WindowControls& controls() const { return window.controls(); }

    TempDir dir;
    std::filesystem::path path;
    ProgramState state;
    MemoryWindow window;
    Status load_status = success();
};

}  // namespace velgarin::test

#pragma once

#include <string>

#include "save/save_file.h"
#include "support/test_files.h"
#include "window/load_save.h"
#include "window/memory_window.h"

namespace velgarin::test {

// A fixture save copied into a folder of its own, opened and loaded as the window does.
struct LoadedSave {
    explicit LoadedSave(const std::string& fixture) : path(dir.copy_fixture(fixture)) { reopen(); }

    void reopen() {
        window.open_dialog.answer_with(utf8_of(path));
        open_save(state, CatalogueSource::builtin(), window.controls());
        load_status = load_save(state, window.controls());
    }
    // The reload that follows every save.
    Status reload() { return load_save(state, window.controls()); }

    const WindowControls& controls() const { return window.controls(); }

    TempDir dir;
    std::filesystem::path path;
    ProgramState state;
    MemoryWindow window;
    Status load_status = success();
};

}  // namespace velgarin::test

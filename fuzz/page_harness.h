#pragma once
// A window's state loaded from arbitrary bytes as a load fills it, the pick lists made once for
// every input.

#include "support/memory_window.h"
#include "window/catalogue_fill.h"
#include "window/load_save.h"

namespace velgarin::fuzz {

// The pick lists as an open fills them, made once: filling them is far slower than a load.
struct OpenedWindow {
    CatalogueLists lists;
    MemoryWindow window;

    OpenedWindow() { fill_from_catalogue(CatalogueSource::builtin(), lists, window.controls()); }
};

// A window and state loaded from arbitrary bytes, as a load would fill them (the checker
// is not asked first, so the page steps also meet what no load would hand them).
struct LoadedBytes {
    ProgramState state;
    MemoryWindow window{opened().window};

    LoadedBytes(const std::uint8_t* data, std::size_t size) {
        state.catalogue = opened().lists;
        state.chosen_file = "fuzz.sav";
        state.document = load_document(Bytes(data, data + size), opened().lists);
        state.pages = pages_of(state.document);
        state.loaded = true;
        render_pages(state, window.controls());
    }

    static const OpenedWindow& opened() {
        static const OpenedWindow window;
        return window;
    }
};

}  // namespace velgarin::fuzz

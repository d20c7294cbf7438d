// Opening and showing a save: the pick lists refilled, the file read for the pages, every page
// rendered from what was read.
#include "window/load_save.h"

#include <filesystem>

#include "base/utf8_path.h"
#include "document/document_messages.h"
#include "save/save_file.h"
#include "window/catalogue_fill.h"
#include "window/generals/general_pane.h"
#include "window/party/party_values.h"
#include "window/rosters/roster.h"
#include "window/weapons/weapon_stock.h"

namespace velgarin {

namespace {}  // namespace

std::optional<std::string> open_save(ProgramState& state, const CatalogueSource& catalogue,
                                     const WindowControls& controls) {
    if (!controls.open_dialog->show_open())
        return std::nullopt;
    fill_from_catalogue(catalogue, state.catalogue, controls);
    for (EditBox* box : controls.bonuses)
        box->set_enabled(true);
    // A name relative to the current folder (`velgarin saves\x.sav`) is shown and kept as
    // the whole path: the current folder may change while the save stays open.
    const std::filesystem::path picked = path_from_utf8(controls.open_dialog->file_name());
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(picked, error);
    return utf8_of(error ? picked : whole);
}

LoadResult read_for_pages(const std::string& file, const CatalogueLists& catalogue) {
    LoadResult load{file, {}, {}, success(), std::nullopt};
    Result<Bytes> bytes = read_save_file(path_from_utf8(file));
    Result<SaveDocument> read = bytes ? read_document(std::move(bytes).value(), catalogue)
                                      : Result<SaveDocument>(bytes.failure());
    if (read) {
        load.document = std::move(read).value();
    } else if (!bytes) {
        load.status = read.failure();
    } else {
        load.not_a_save = read.failure().message;
        load.status = Failure{
            {document_text("load.not-a-save"), {{"file", file}, {"reason", *load.not_a_save}}}};
    }
    if (!read)
        load.document = load_document(Bytes(), catalogue);
    load.pages = pages_of(load.document);
    return load;
}

void take_load(ProgramState& state, LoadResult&& load) {
    if (load.file != state.chosen_file)
        state.last_written.reset();  // Ctrl+Z takes back only a save of the open file
    state.chosen_file = std::move(load.file);
    state.document = std::move(load.document);
    state.pages = std::move(load.pages);
    state.loaded = load.status.ok();
    state.reload_pending = false;
}

void render_pages(ProgramState& state, const WindowControls& controls) {
    controls.save_path->set_text(state.chosen_file);
    render_roster(state, Roster::team, controls);
    render_roster(state, Roster::office, controls);
    render_party_values(state, controls);
    show_generals(state, controls);
    render_weapon_stock(state, controls);
}

}  // namespace velgarin

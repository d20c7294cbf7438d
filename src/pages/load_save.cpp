/*
 * Takes a chosen save from the file dialog to filled pages. open_save records the choice and
 * prepares the lists; load_save reads the file into state.image and has fill_pages show it. The
 * two are separate calls, and load_save depends on the chosen_file that open_save left behind. A
 * file that is not well-formed still passes through fill_pages, with an empty image.
 */
#include "pages/load_save.h"

#include "pages/catalogue_fill.h"
#include "pages/generals/record_parser.h"
#include "pages/page_messages.h"
#include "pages/party/party_values.h"
#include "pages/rosters/roster.h"
#include "pages/weapons/weapon_stock.h"
#include "save/marshal_check.h"
#include "save/save_file.h"

namespace velgarin {

namespace {

Status read_image(ProgramState& state, const std::string& path) {
    Result<Bytes> file = read_save_file(path_from_utf8(path));
    if (!file)
        return file.failure();
    const MarshalVerdict verdict = check_marshal(file.value());
    if (!verdict.well_formed())
        return Failure{
            {page_text("load.not-a-save"), {{"file", path}, {"reason", describe(*verdict.fault)}}}};
    // Reached only after the check, so a refused file never gets into state.image.
    state.image = std::move(file).value();
    return success();
}

}  // namespace

bool open_save(ProgramState& state, const CatalogueSource& catalogue,
               const WindowControls& controls) {
    // Cancelling returns before anything in the state changes, so the save already open stays as
    // it was.
    if (!controls.open_dialog->show_open())
        return false;
    state.chosen_file = controls.open_dialog->file_name();
    fill_from_catalogue(catalogue, state.catalogue, controls);
    state.generals = GeneralTables{};
    for (EditBox* box : controls.attributes)
        box->set_enabled(true);
    return true;
}

Status load_save(ProgramState& state, const WindowControls& controls) {
    controls.save_path->set_text(state.chosen_file);
    state.image.clear();
    const std::string path = controls.save_path->text();
    remove_stale_temporaries(path_from_utf8(path));
    const Status read = read_image(state, path);
    fill_pages(state, controls);
    // Must come after fill_pages, which sets loaded to true even for the empty image of a failed
    // read.
    state.loaded = read.ok();
    state.reload_pending = false;
    return read;
}

void fill_pages(ProgramState& state, const WindowControls& controls) {
    // Comes first because the roster and party loaders find their values through these markers.
    state.markers = relocate_markers(state.image);
    load_roster_count(state, Roster::team, controls);
    load_roster_count(state, Roster::office, controls);
    load_party_values(state, controls);
    load_weapon_kind_count(state, controls);
    load_roster_list(state, Roster::team, controls);
    load_roster_list(state, Roster::office, controls);
    parse_general_records(state.image, state.catalogue, state.generals, controls);
    load_weapon_stock(state, controls);
    state.loaded = true;
}

}  // namespace velgarin

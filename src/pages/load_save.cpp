#include "pages/load_save.h"

#include "pages/catalogue_fill.h"
#include "pages/generals/record_parser.h"
#include "save/marshal_check.h"
#include "save/save_file.h"

namespace velgarin {

namespace {

Status read_image(ProgramState& state, const std::string& path) {
    Result<Bytes> file = read_save_file(path);
    if (!file)
        return file.failure();
    const MarshalVerdict verdict = check_marshal(file.value());
    if (!verdict.well_formed())
        return Failure{path + ": not a save file (" + describe(*verdict.fault) + ")"};
    state.image = std::move(file).value();
    return success();
}

}  // namespace

bool open_save(ProgramState& state, const CatalogueSource& catalogue,
               const WindowControls& controls) {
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
    state.loaded = false;
    const Status read = read_image(state, controls.save_path->text());
    state.markers = relocate_markers(state.image);
    parse_general_records(state.image, state.catalogue, state.generals, controls);
    state.loaded = read.ok();
    state.reload_pending = false;
    return read;
}

}  // namespace velgarin

#include "window/load_save.h"

#include "document/document_messages.h"
#include "save/save_file.h"
#include "window/catalogue_fill.h"
#include "window/generals/general_pane.h"
#include "window/party/party_values.h"
#include "window/rosters/roster.h"
#include "window/weapons/weapon_stock.h"

namespace velgarin {

namespace {

Result<SaveDocument> read_save(const std::string& path, const CatalogueLists& catalogue) {
    Result<Bytes> file = read_save_file(path_from_utf8(path));
    if (!file)
        return file.failure();
    Result<SaveDocument> document = read_document(std::move(file).value(), catalogue);
    if (!document)
        return Failure{{document_text("load.not-a-save"),
                        {{"file", path}, {"reason", document.failure().message}}}};
    return document;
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
    const std::string path = controls.save_path->text();
    Result<SaveDocument> read = read_save(path, state.catalogue);
    state.document = read ? std::move(read).value() : load_document(Bytes(), state.catalogue);
    fill_pages(state, controls);
    state.loaded = read.ok();
    state.reload_pending = false;
    if (!read)
        return read.failure();
    return success();
}

void fill_pages(ProgramState& state, const WindowControls& controls) {
    load_roster(state, Roster::team, controls);
    load_roster(state, Roster::office, controls);
    load_party_values(state, controls);
    show_generals(state, controls);
    load_weapon_stock(state, controls);
    state.loaded = true;
}

}  // namespace velgarin

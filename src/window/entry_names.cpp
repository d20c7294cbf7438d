// An entry's name with its id where a namesake needs it, and the tooltips built from the
// pages as they hold them now.
#include "window/entry_names.h"

#include "window/window_messages.h"
#include "window/window_texts.h"

namespace velgarin {

namespace {

// A mark of notation, the same in either language, that an id follows.
constexpr std::string_view kIdMark = " #";

std::string id_suffix(long long id) {
    return std::string(kIdMark) + std::to_string(id);
}

}  // namespace

std::string listed_name(const std::string& name, long long id, const NameIndex& names) {
    return names.name_shared(name) ? name + id_suffix(id) : name;
}

std::string listed_general(const CatalogueLists& lists, long long actor_id) {
    const std::string* name =
        actor_id < 0 || actor_id > NameIndex::kIndexed
            ? nullptr
            : lists.general_names_by_actor_id.find(static_cast<int>(actor_id));
    if (!name)
        return render(window_text("window.unknown-general"), {{"id", actor_id}}, kWindowLanguage);
    return listed_name(*name, actor_id, lists.general_names_by_actor_id);
}

std::string_view name_of_listed(std::string_view shown, long long id) {
    const std::string suffix = id_suffix(id);
    return shown.size() > suffix.size() && shown.ends_with(suffix)
               ? shown.substr(0, shown.size() - suffix.size())
               : shown;
}

std::string id_tip(long long id) {
    return render(window_text("window.tip-id"), {{"id", id}}, kWindowLanguage);
}

std::string pool_general_tip(const ProgramState& state, long long actor_id) {
    const std::vector<General>& generals = state.document.generals;
    for (std::size_t g = 0; g < generals.size(); ++g) {
        if (generals[g].actor_id != actor_id)
            continue;
        const std::string held = general_tip(state.pages, g);
        return held.empty() ? id_tip(actor_id)
                            : render(window_text("window.tip-held-general"),
                                     {{"id", actor_id}, {"general", held}}, kWindowLanguage);
    }
    return render(window_text("window.tip-absent-general"), {{"id", actor_id}}, kWindowLanguage);
}

}  // namespace velgarin

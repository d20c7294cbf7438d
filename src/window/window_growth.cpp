// The table of which controls grow and move with the window, and the places it gives them.
#include "window/window_growth.h"

#include <array>
#include <cstddef>

namespace velgarin::layout {

namespace {

struct GrowthRow {
    ControlId id;
    Growth growth;
};

constexpr Growth kWithTheWindow{0, 100, 0, 100};
constexpr Growth kWithTheRightEdge{100, 100, 0, 0};
constexpr Growth kUnderTheLists{0, 0, 100, 100};

// The generals page shares its extra width out: a fifth to the generals' names, two fifths
// to each skill column, which hold the longest names; the boxes between them move along.
constexpr Growth kGeneralsList{0, 20, 0, 100};
constexpr Growth kMovesAFifth{20, 20, 0, 0};
constexpr Growth kUnderTheSkills{20, 20, 100, 100};
constexpr Growth kOverTheSkills{20, 60, 0, 0};
constexpr Growth kSkillsList{20, 60, 0, 100};
constexpr Growth kMovesThreeFifths{60, 60, 0, 0};
constexpr Growth kSkillPool{60, 100, 0, 100};
// The team and office pages: half to the roster, half to its pool, the buttons between.
constexpr Growth kRoster{0, 50, 0, 100};
constexpr Growth kMovesHalf{50, 50, 0, 0};
constexpr Growth kRosterPool{50, 100, 0, 100};

// Every control not listed stays where the layout puts it, at its size.
constexpr GrowthRow kRows[] = {
    // The hidden weapon group lies below the window's lower edge, and stays there.
    {ControlId::weapons_group, kUnderTheLists},
    {ControlId::bottom_bar, {0, 100, 100, 100}},
    {ControlId::tabs, kWithTheWindow},
    {ControlId::generals_group, kWithTheWindow},
    {ControlId::team_group, kWithTheWindow},
    {ControlId::office_group, kWithTheWindow},
    {ControlId::other_group, kWithTheWindow},
    {ControlId::help_text, kWithTheWindow},

    {ControlId::generals_list, kGeneralsList},
    {ControlId::label_8, kUnderTheLists},
    {ControlId::general_count_edit, kUnderTheLists},
    {ControlId::label_9, kMovesAFifth},
    {ControlId::label_23, kMovesAFifth},
    {ControlId::level_edit, kMovesAFifth},
    {ControlId::label_19, kMovesAFifth},
    {ControlId::attack_edit, kMovesAFifth},
    {ControlId::label_17, kMovesAFifth},
    {ControlId::defence_edit, kMovesAFifth},
    {ControlId::label_14, kMovesAFifth},
    {ControlId::might_edit, kMovesAFifth},
    {ControlId::label_15, kMovesAFifth},
    {ControlId::technique_edit, kMovesAFifth},
    {ControlId::label_16, kMovesAFifth},
    {ControlId::intellect_edit, kMovesAFifth},
    {ControlId::label_18, kMovesAFifth},
    {ControlId::speed_edit, kMovesAFifth},
    {ControlId::generals_save_button, kMovesAFifth},
    {ControlId::label_24, kMovesAFifth},
    {ControlId::weapon_combo, kMovesAFifth},
    {ControlId::label_25, kMovesAFifth},
    {ControlId::shield_combo, kMovesAFifth},
    {ControlId::label_26, kMovesAFifth},
    {ControlId::helmet_combo, kMovesAFifth},
    {ControlId::label_27, kMovesAFifth},
    {ControlId::armour_combo, kMovesAFifth},
    {ControlId::label_28, kMovesAFifth},
    {ControlId::accessory_combo, kMovesAFifth},
    {ControlId::label_29, kMovesAFifth},
    {ControlId::shown_general_label, kOverTheSkills},
    {ControlId::skills_list, kSkillsList},
    {ControlId::label_30, kUnderTheSkills},
    {ControlId::skill_count_edit, kUnderTheSkills},
    {ControlId::skill_replace_button, kMovesThreeFifths},
    {ControlId::skill_add_button, kMovesThreeFifths},
    {ControlId::label_31, kMovesThreeFifths},
    {ControlId::skill_pool_list, kSkillPool},

    {ControlId::team_list, kRoster},
    {ControlId::label_11, kUnderTheLists},
    {ControlId::team_count_edit, kUnderTheLists},
    {ControlId::label_20, kMovesHalf},
    {ControlId::team_replace_button, kMovesHalf},
    {ControlId::team_add_button, kMovesHalf},
    {ControlId::team_save_button, kMovesHalf},
    {ControlId::label_12, kMovesHalf},
    {ControlId::team_pool_list, kRosterPool},

    {ControlId::office_list, kRoster},
    {ControlId::label_2, kUnderTheLists},
    {ControlId::office_count_edit, kUnderTheLists},
    {ControlId::label_21, kMovesHalf},
    {ControlId::office_replace_button, kMovesHalf},
    {ControlId::office_add_button, kMovesHalf},
    {ControlId::office_save_button, kMovesHalf},
    {ControlId::label_4, kMovesHalf},
    {ControlId::office_pool_list, kRosterPool},

    {ControlId::save_path_edit, {0, 100, 0, 0}},
    {ControlId::open_button, kWithTheRightEdge},
};

constexpr auto kGrowth = [] {
    std::array<Growth, static_cast<std::size_t>(ControlId::none)> all{};
    for (const GrowthRow& row : kRows)
        all[static_cast<std::size_t>(row.id)] = row.growth;
    return all;
}();

// Each edge on its own, so that two controls sharing an edge at the layout's size share it
// at every size.
int moved(int edge, int share, int extra) {
    return edge + extra * share / 100;
}

}  // namespace

Growth growth_of(ControlId id) {
    return kGrowth[static_cast<std::size_t>(id)];
}

Geometry grown(const Geometry& at_layout, const Growth& growth, int extra_width, int extra_height) {
    const int left = moved(at_layout.left, growth.left, extra_width);
    const int top = moved(at_layout.top, growth.top, extra_height);
    const int right = moved(at_layout.left + at_layout.width, growth.right, extra_width);
    const int bottom = moved(at_layout.top + at_layout.height, growth.bottom, extra_height);
    return {left, top, right - left, bottom - top};
}

Geometry place_in_parent(ControlId id, int extra_width, int extra_height) {
    return grown(control(id).geometry, growth_of(id), extra_width, extra_height);
}

Geometry place_in_window(ControlId id, int extra_width, int extra_height) {
    Geometry place = place_in_parent(id, extra_width, extra_height);
    for (ControlId parent = control(id).parent; parent != ControlId::none;
         parent = control(parent).parent) {
        const Geometry holder = place_in_parent(parent, extra_width, extra_height);
        place.left += holder.left;
        place.top += holder.top;
    }
    return place;
}

}  // namespace velgarin::layout

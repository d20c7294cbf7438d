// Tooltips made from the pages as they hold them now, ranges from the boxes' rules, and the
// 说明 page's text.
#include "window/window_texts.h"

#include "document/edit_rules.h"
#include "document/party_fields.h"
#include "save/history.h"
#include "save/save_file.h"
#include "window/generals/general_pane.h"
#include "window/window_actions.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

// Indexed by equipment kind, in the order of kEquipmentBoxes in window_roles.h: 0 is the weapon, 4
// the accessory. The two must be reordered together, or a drop-down's tooltip names another slot.
// If kEquipmentKinds grows, add a row here as well: the array would still compile with its last
// pointer null, and equipment_tip dereferences whatever it finds.
constexpr const MessageText* kSlotNames[kEquipmentKinds] = {
    &window_text("window.slot-weapon"), &window_text("window.slot-shield"),
    &window_text("window.slot-helmet"), &window_text("window.slot-armour"),
    &window_text("window.slot-accessory")};

// Puts a dash where a value is empty, so that a label in a tooltip is not left with nothing after
// it. Only the empty string is replaced; "0" stays "0".
std::string shown(const std::string& text) {
    return text.empty() ? "—" : text;
}

}  // namespace

// Built in two steps: the bonuses are first joined into one block of text, which then fills
// {bonuses} in the tooltip's row, below the level. The values come from the page model as text and
// not from the document, so they are not parsed or checked against a range here.
std::string general_tip(const PageModel& pages, std::size_t general) {
    // An index equal to the number of slots is already past the end. As the type is unsigned, a -1
    // converted to it becomes a huge value and is caught here too.
    if (general >= pages.generals.slots.size())
        return {};
    const GeneralSlot& slot = pages.generals.slots[general];
    std::string bonuses;
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        // The separator goes before each bonus and depends on its index: none before 0, a line
        // break before 3, two spaces before the others. Six bonuses thus make two lines of three,
        // 0 to 2 and 3 to 5. A different kBonusCount would need another break point.
        bonuses += (a == 0   ? ""
                    : a == 3 ? "\n"
                             : "  ") +
                   std::string(kBonusNames[a]) + ' ' + shown(slot.bonuses[a]);
    }
    // The filter hint is a row of its own, joined on after the bonuses with a line break. With six
    // bonuses the tooltip has four lines: the level, two of bonuses and the hint.
    return render(window_text("window.tip-general"),
                  {{"level", shown(slot.level)}, {"bonuses", bonuses}}, kWindowLanguage) +
           "\n" + render(window_text("window.tip-filter"), {}, kWindowLanguage);
}

// Unlike general_tip, this reads the general from the loaded document and not from the page model,
// since the name, the actor id and the read-only flag are taken from there.
std::string shown_general_caption(const ProgramState& state) {
    // This local hides the helper function of the same name for the rest of the body, so the dash
    // for empty text cannot be called for here without renaming one of them. A failed result means
    // an empty caption, and its reason is dropped.
    const Result<std::size_t> shown = shown_general(state);
    if (!shown)
        return {};
    // The index is used without a bounds check, so shown_general has to answer with a position in
    // this same document's generals.
    const General& general = state.document.generals[shown.value()];
    // Both rows are looked up while compiling and only the choice is made at run time. They share
    // one list of values, so a brace name added to either row has to be supplied here.
    return render(general.read_only ? window_text("window.pane-read-only")
                                    : window_text("window.pane-general"),
                  {{"general", general.name}, {"id", general.actor_id}}, kWindowLanguage);
}

// The box's rule says which value it sets, and so the range that value takes.
std::string number_box_tip(layout::ControlId box) {
    // The first rule for the control decides, and the search ends there.
    for (const actions::EditRule& rule : actions::edit_rules()) {
        if (rule.control != box)
            continue;
        // The six bonuses share one limit, so their index is not needed for it. For any other kind
        // the index must be a position in kPartyFields: 1, for example, gives the limit that
        // help_page_text prints for training.
        const long long highest =
            rule.sets == TypedValue::Kind::bonus ? kMaxBonus : kPartyFields[rule.index].limit;
        // Only the upper end is passed in; the 0 is written into the row's text in both languages.
        // A field with another lowest value would need a row of its own.
        return render(window_text("window.tip-range"), {{"highest", highest}}, kWindowLanguage);
    }
    // Reached when no rule names the control.
    return {};
}

// The id is printed as given, without looking it up among the items of that kind.
std::string equipment_tip(std::size_t kind, long long id) {
    // Must come before kSlotNames is read, as kind is its index: with five kinds, 4 is the last
    // one accepted.
    if (kind >= kEquipmentKinds)
        return {};
    // The slot goes in as a Message, not as finished text, so the language is named once, for the
    // whole line. Kind 1 with id 11 reads "盾牌，编号 11".
    return render(window_text("window.tip-equipment"),
                  {{"slot", Message(*kSlotNames[kind])}, {"id", id}}, kWindowLanguage);
}

// The limits come from the same constants number_box_tip uses, so the page and the tooltips give
// the same ranges. The text is made anew on each call.
std::string help_page_text() {
    // The positions 0, 1 and 2 tie this list to the order of kPartyFields: reordering that table
    // would still compile, but print one field's limit under another's name. The folder is turned
    // into UTF-8 before it joins the text.
    return render(window_text("window.help"),
                  {{"bonus", kMaxBonus},
                   {"gold", kPartyFields[0].limit},
                   {"training", kPartyFields[1].limit},
                   {"talent", kPartyFields[2].limit},
                   {"kept", kVersionsKept},
                   {"folder", utf8_of(history_root())}},
                  kWindowLanguage);
}

}  // namespace velgarin

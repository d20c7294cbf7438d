/*
 * Shows the weapon hash of the save image as rows of name and count, and turns the edited rows
 * back into bytes. Loading fills both the list and state.weapons, a record of what was read; the
 * buttons change only the controls; saving encodes the whole list anew and compares it row by row
 * with that record to declare its intent. Loading must therefore come before saving, and a load
 * that found the stock unreadable blocks the save.
 */
#include "pages/weapons/weapon_stock.h"

#include "catalogue/catalogue.h"
#include "pages/number_text.h"
#include "pages/page_messages.h"
#include "pages/program_state.h"
#include "pages/rosters/roster_layout.h"
#include "pages/save_command.h"
#include "save/codecs.h"
#include "save/splice.h"

namespace velgarin {

namespace {

constexpr std::uint8_t kFixnum = 0x69;
constexpr int kNameColumn = 0;
constexpr int kCountColumn = 1;

Result<ArraySpan> weapon_span(const ProgramState& state) {
    return array_span(state.markers, Marker::weapons, 9, Marker::armors);
}

// Raises the picked weapon's row to `count` (add: by one), or adds a row for it.
Status set_picked(const ProgramState& state, const WindowControls& controls, bool to_max) {
    if (state.chosen_file.empty())
        return Failure{page_text("page.no-save")};
    ListBox& pool = *controls.weapon_pool;
    ReportList& stock = *controls.weapon_stock;
    const int picked = pool.selected();
    if (picked < 0)
        return Failure{page_text("weapon.none-in-pool")};
    // Rows are matched by the displayed name, not by id.
    for (int row = 0; row < stock.row_count(); ++row) {
        if (stock.cell(row, kNameColumn) != pool.text(picked))
            continue;
        const auto count = read_whole<long long>(stock.cell(row, kCountColumn));
        // A count of 99 or more is left as it is, never lowered: 98 becomes 99 with either button,
        // while 120 stays 120.
        if (count < kMaxWeaponCount) {
            stock.set_cell(row, kCountColumn, decimal_text(to_max ? kMaxWeaponCount : count + 1));
        }
        return success();
    }
    const int row = stock.insert_row();
    stock.set_cell(row, kNameColumn, pool.text(picked));
    stock.set_cell(row, kCountColumn, to_max ? decimal_text(kMaxWeaponCount) : "1");
    // Saving takes the id from the row data, not from the name cell, so each new row must carry
    // it.
    stock.set_row_data(row, pool.value(picked));
    controls.weapon_kinds->set_text(decimal_text(stock.row_count()));
    return success();
}

}  // namespace

void fill_weapon_pool(ListBox& pool) {
    pool.clear();
    for (const CatalogueEntry& weapon : weapon_pool_presets())
        pool.append(weapon.name, weapon.id);
}

void load_weapon_kind_count(const ProgramState& state, const WindowControls& controls) {
    const Result<ArraySpan> span = weapon_span(state);
    // The span's positions count from 1 and the view's from 0, hence the - 1.
    const auto count = span
                           ? decode_small_int(ByteView(state.image).subspan(span.value().count - 1))
                           : std::nullopt;
    // A negative count is shown as 0 and an undecodable one as blank; load_weapon_stock marks the
    // stock unreadable in both cases.
    controls.weapon_kinds->set_text(count ? decimal_text(std::max<long long>(count->value, 0))
                                          : std::string());
}

void load_weapon_stock(ProgramState& state, const WindowControls& controls) {
    ReportList& stock = *controls.weapon_stock;
    stock.clear();
    LoadedWeapons& loaded = state.weapons;
    // Starts from an empty record, so that no row or error of an earlier load survives an early
    // return.
    loaded = LoadedWeapons{};
    const Result<ArraySpan> span = weapon_span(state);
    if (!span) {
        loaded.unreadable = span.failure().message;
        return;
    }
    const ByteView pairs =
        ByteView(state.image)
            .subspan(span.value().count - 1, span.value().end - span.value().count);
    const auto count = decode_small_int(pairs);
    if (!count || count->value < 0) {
        loaded.unreadable = Message(page_text("weapon.size-unreadable"));
        return;
    }
    loaded.hash_at = span.value().type_offset();
    // Keeps the full size even if the walk below stops early: with five entries and an id of 0 in
    // the third, two rows are listed, and a save then declares a new size of 2 against the stored
    // 5.
    loaded.stored_length = static_cast<std::size_t>(count->value);
    std::size_t at = count->length;
    for (long long n = 0; n < count->value; ++n) {
        const auto id = fixnum_at(pairs, at);
        if (id && id->value == 0)
            return;  // an id of 0 ends the stock, as the game's editor had it
        const auto amount = id ? fixnum_at(pairs, at + 1 + id->length) : std::nullopt;
        // Rows read so far stay in the list, but the reason recorded here makes
        // weapon_stock_splices refuse to save them.
        if (!amount) {
            loaded.unreadable = Message(page_text("weapon.unreadable"));
            return;
        }
        loaded.rows.emplace_back(id->value, amount->value);
        const int row = stock.insert_row();
        stock.set_cell(row, kNameColumn, weapon_name(static_cast<int>(id->value)));
        stock.set_cell(row, kCountColumn, decimal_text(amount->value));
        stock.set_row_data(row, static_cast<int>(id->value));
        // Two type bytes plus both payloads: an id and a count of one byte each advance by 4.
        at += 2 + id->length + amount->length;
    }
}

Status on_weapon_add_clicked(const ProgramState& state, const WindowControls& controls) {
    return set_picked(state, controls, false);
}

Status on_weapon_max_clicked(const ProgramState& state, const WindowControls& controls) {
    return set_picked(state, controls, true);
}

Result<PageEdit> weapon_stock_splices(const ProgramState& state, const WindowControls& controls) {
    const Result<ArraySpan> span = weapon_span(state);
    if (!span)
        return Failure{{page_text("weapon.not-saved"), {{"reason", span.failure().message}}}};
    const LoadedWeapons& before = state.weapons;
    if (before.unreadable)
        return Failure{{page_text("weapon.not-saved"), {{"reason", *before.unreadable}}}};

    const ReportList& stock = *controls.weapon_stock;
    PageEdit edit;
    // Key and value take consecutive parts: row 3 uses 6 for its id and 7 for its count, and part
    // / 2 labels both #3. An added row is declared even where a value is 0, since `was` is then
    // only a filler.
    const auto intend = [&](std::size_t part, long long was, long long now, bool is_new) {
        if (is_new || was != now) {
            edit.intent.push_back({{before.hash_at, part},
                                   integer_leaf(now),
                                   "@weapons{#" + std::to_string(part / 2) + "}"});
        }
    };
    // Every key takes the 02 form, as the game's editor wrote it.
    Bytes hash = encode_count(stock.row_count());
    for (int row = 0; row < stock.row_count(); ++row) {
        const int id = stock.row_data(row);
        const auto count = read_whole<std::int32_t>(stock.cell(row, kCountColumn));
        const Bytes key = encode_prefixed_int(static_cast<std::uint32_t>(id), 2);
        const Bytes amount = encode_count(count);
        hash.push_back(kFixnum);
        hash.insert(hash.end(), key.begin(), key.end());
        hash.push_back(kFixnum);
        hash.insert(hash.end(), amount.begin(), amount.end());

        const auto r = static_cast<std::size_t>(row);
        // Rows past the loaded ones have no old value, and indexing before.rows for them would run
        // out of range.
        const bool is_new = r >= before.rows.size();
        intend(2 * r, is_new ? 0 : before.rows[r].first, id, is_new);
        intend(2 * r + 1, is_new ? 0 : before.rows[r].second, count, is_new);
    }
    if (static_cast<std::size_t>(stock.row_count()) != before.stored_length) {
        edit.intent.push_back(
            {{before.hash_at, kLength}, integer_leaf(stock.row_count()), "@weapons.size"});
    }
    // The splice runs from the count to the end of the span, so the count and the pairs it
    // describes are replaced together.
    edit.splices.push_back(
        {span.value().count, span.value().end - span.value().count, std::move(hash)});
    return edit;
}

Status save_weapon_stock(ProgramState& state, const WindowControls& controls) {
    return save_page(state, [&] { return weapon_stock_splices(state, controls); });
}

}  // namespace velgarin

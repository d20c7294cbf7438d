// The Win32 window's long lists: their filter lines, and the tooltips that tell what an entry
// or a box holds.
#include <algorithm>

#include "win32/dpi.h"
#include "win32/main_window.h"
#include "window/entry_names.h"
#include "window/window_roles.h"
#include "window/window_texts.h"

// The long lists' filter lines, and the tooltips that tell what an entry or a box holds.

namespace velgarin {

// A general's entry tells its level and bonuses, a pool's entry its id; a number box its
// range; an equipment entry its slot and id, in the open list under the pointer or on the
// closed box the chosen one.
void Win32MainWindow::make_filters_and_tips() {
    tips_ = std::make_unique<ControlTips>(window_);
    tips_->set_max_width(scaled(layout::kClientWidth / 2, dpi_));
    for (const std::unique_ptr<Win32ListBox>& list : lists_) {
        const auto filtered = std::find_if(
            std::begin(roles::kFilteredLists), std::end(roles::kFilteredLists),
            [&](const roles::FilteredList& f) { return control(f.list) == list->handle(); });
        if (filtered == std::end(roles::kFilteredLists))
            continue;
        list->set_hidden_selection(filtered->hidden);
        filters_.emplace_back(filtered->list,
                              std::make_unique<ListFilterLine>(window_, *list, false));
        if (filtered->list != layout::ControlId::generals_list) {
            // A skill of the pool tells its id; a general of a pool his actor id, and his
            // values when the save holds him.
            const bool skills = filtered->list == layout::ControlId::skill_pool_list;
            const Win32ListBox& pool = *list;
            tips_->follow(pool.handle(), [this, &pool, skills](POINT at) {
                const int entry = pool.entry_of_row(list_row_at(pool.handle(), at));
                if (entry < 0)
                    return std::string();
                const long long value = pool.entry_value(entry);
                return skills ? id_tip(value) : pool_general_tip(controller_.state(), value);
            });
            continue;
        }
        const Win32ListBox& generals = *list;
        tips_->follow(generals.handle(), [this, &generals](POINT at) {
            const int entry = generals.entry_of_row(list_row_at(generals.handle(), at));
            return entry < 0
                       ? std::string()
                       : general_tip(controller_.state().pages, static_cast<std::size_t>(entry));
        });
    }
    for (layout::ControlId id : roles::kNumberBoxes)
        tips_->fixed(control(id), number_box_tip(id));
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
        Win32ComboBox& box = *combos_[kind];
        filters_.emplace_back(roles::kEquipmentBoxes[kind],
                              std::make_unique<ListFilterLine>(window_, box, true));
        tips_->follow(box.handle(), [&box, kind](POINT) {
            const int chosen = box.selected();
            return chosen < 0 ? std::string() : equipment_tip(kind, box.value(chosen));
        });
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        ::GetComboBoxInfo(box.handle(), &parts);
        HWND open_list = parts.hwndList;
        tips_->follow(open_list, [&box, kind, open_list](POINT at) {
            const int entry = box.entry_of_row(list_row_at(open_list, at));
            return entry < 0 ? std::string() : equipment_tip(kind, box.entry_value(entry));
        });
    }
    for (const auto& [list, filter] : filters_)
        filter->set_font(font_);
}

HWND Win32MainWindow::filter_line(layout::ControlId list) const {
    for (const auto& [id, filter] : filters_) {
        if (id == list)
            return filter->line();
    }
    return nullptr;
}

bool Win32MainWindow::on_filter_command(HWND from, int code) {
    for (std::size_t i = 0; i < filters_.size(); ++i) {
        ListFilterLine& filter = *filters_[i].second;
        if (from == filter.line() && code == EN_CHANGE) {
            filter.text_changed();
            return true;
        }
        if (from == control(filters_[i].first) && code == CBN_CLOSEUP)
            ::PostMessageW(window_, kFilterClosed, i, 0);
    }
    return false;
}

}  // namespace velgarin

// The Win32 window's context menus: the generals list's, the lists' removals and the save path
// box's.
#include <windowsx.h>

#include <optional>

#include "win32/main_window.h"
#include "window/window_actions.h"
#include "window/window_layout.h"

// The window's context menus: the generals list's, the removal menus and the save path box's.

namespace velgarin {

namespace {

// The list's row under a point on the screen, if there is one.
std::optional<int> entry_at(HWND list, POINT on_screen) {
    ::ScreenToClient(list, &on_screen);
    const int row = list_row_at(list, on_screen);
    return row >= 0 ? std::optional<int>(row) : std::nullopt;
}

// Where a menu the keyboard opens goes, on the screen: the middle of the selected entry, or
// of the list when none is selected.
POINT beside_selected(HWND list) {
    const auto selected = static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0));
    RECT item;
    if (selected < 0 || ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(selected),
                                       reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        ::GetClientRect(list, &item);
    }
    POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(list, &point);
    return point;
}

}  // namespace

void Win32MainWindow::show_general_menu(LPARAM at) {
    HWND list = control(layout::ControlId::generals_list);
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {
        point = beside_selected(list);
    } else if (const std::optional<int> entry = entry_at(list, point);
               entry && *entry != static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0))) {
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(*entry), 0);
        quietly([this] { controller_.general_selected(); });
    }
    HMENU menu = ::CreatePopupMenu();
    const auto& entries = actions::general_menu();
    for (std::size_t i = 0; i < entries.size(); ++i)
        ::AppendMenuW(menu, MF_STRING, i + 1, wide(std::string(entries[i].caption)).c_str());
    const int chosen = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0,
                                        window_, nullptr);
    ::DestroyMenu(menu);
    if (chosen > 0)
        quietly([&] { controller_.menu_chosen(entries[static_cast<std::size_t>(chosen) - 1]); });
}

// A right click selects the entry under the pointer first, as file managers do; the menu's
// one entry then removes it.
void Win32MainWindow::show_removal_menu(const actions::ListRemoval& removal, LPARAM at) {
    HWND list = control(removal.list);
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {
        point = beside_selected(list);
    } else {
        const std::optional<int> entry = entry_at(list, point);
        if (!entry)
            return;  // below the last entry: nothing to take away
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(*entry), 0);
    }
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1, wide(std::string(removal.caption)).c_str());
    const int chosen = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0,
                                        window_, nullptr);
    ::DestroyMenu(menu);
    if (chosen == 1)
        quietly([&] { controller_.removal(removal); });
}

// The box is disabled, so a right click on it reaches the window beneath, the main window,
// which is told where it was; an enabled box would tell of itself.
bool Win32MainWindow::on_save_path(HWND clicked, LPARAM at) const {
    HWND box = control(layout::ControlId::save_path_edit);
    if (clicked == box)
        return true;
    const POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    RECT place;
    ::GetWindowRect(box, &place);
    return clicked == window_ && ::IsWindowVisible(box) && ::PtInRect(&place, point);
}

void Win32MainWindow::show_save_path_menu(LPARAM at) {
    HWND box = control(layout::ControlId::save_path_edit);
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {
        RECT place;
        ::GetWindowRect(box, &place);
        point = {place.left, place.bottom};
    }
    enum : UINT { kCopy = 1, kHistory };
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING | (::GetWindowTextLengthW(box) > 0 ? 0 : MF_GRAYED), kCopy,
                  L"复制(&C)");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kHistory,
                  (wide(std::string(layout::kHistoryCaption)) + L"\tCtrl+H").c_str());
    const auto chosen = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                           point.x, point.y, 0, window_, nullptr));
    ::DestroyMenu(menu);
    if (chosen == kCopy)
        copy_text(window_, window_text(box));
    else if (chosen == kHistory)
        open_history();
}

}  // namespace velgarin

// The Win32 window tests' steps for the window's size: a larger window grows the lists and
// keeps the boxes, the size and place outlive the window and come back from off every screen,
// and the catalogue's longest names show whole in the lists and drop-downs.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "catalogue/unpack.h"
#include "layout_check.h"
#include "user_input.h"
#include "win32/dpi.h"
#include "win32/win32_controls.h"
#include "window/window_growth.h"
#include "window/window_layout.h"
#include "window/window_roles.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

RECT frame_of(const Win32MainWindow& window) {
    RECT frame;
    ::GetWindowRect(window.handle(), &frame);
    return frame;
}

RECT place_in_client(const Win32MainWindow& window, HWND control) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string shown(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Rounded each on its own, an edge may land a pixel from the scaled layout's.
bool close_to(LONG a, LONG b) {
    return std::abs(a - b) <= 1;
}

// The frame dragged to `frame`: the size and place the window has as the user lets go.
void drag_frame_to(Win32MainWindow& window, const RECT& frame) {
    ::SetWindowPos(window.handle(), nullptr, frame.left, frame.top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER);
    pump_for(window, 100);
}

// A click on the close box. The closed window's last word, that the program is done, is
// not the run's.
bool close_with_the_close_box(Win32MainWindow& window) {
    send(window, window.handle(), WM_SYSCOMMAND, SC_CLOSE);
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    return !::IsWindow(window.handle()) || fail("the close box left the window open");
}

// A window as the program opens it at its start, where the window before it closed.
struct StartedWindow {
    Win32MainWindow window{CatalogueSource::builtin()};
    StartedWindow() {
        ::ShowWindow(window.handle(), SW_SHOWNORMAL);
        pump_for(window, 100);
    }
};

// The place the registry keeps, forgotten: the runs after this one, at other DPIs, open the
// window at the layout's place and size, as a first start does.
void forget_the_kept_place() {
    for (const wchar_t* value : {L"WindowLeft", L"WindowTop", L"WindowWidth", L"WindowHeight"})
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, value);
}

// Where a list's widest entry could be cut: its text in the list's font against the room
// inside the list beside a scroll bar, and inside the margins its entries are drawn with.
LONG text_width(HWND control, const std::wstring& text) {
    HDC dc = ::GetDC(control);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old_font);
    ::ReleaseDC(control, dc);
    return size.cx;
}

LONG widest_row(HWND list, UINT length_message, UINT text_message, UINT count_message) {
    LONG widest = 0;
    const auto count = static_cast<int>(::SendMessageW(list, count_message, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::wstring text(
            static_cast<std::size_t>(::SendMessageW(list, length_message, row, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            ::SendMessageW(list, text_message, row, reinterpret_cast<LPARAM>(text.data()))));
        widest = std::max(widest, text_width(list, text));
    }
    return widest;
}

LONG list_room(HWND list, int dpi) {
    RECT client;
    ::GetClientRect(list, &client);
    const bool scroll_bar_shown = (::GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0;
    return client.right - (scroll_bar_shown ? 0 : ::GetSystemMetrics(SM_CXVSCROLL)) -
           scaled(4, dpi);
}

}  // namespace

bool a_larger_window_grows_the_lists_and_keeps_the_boxes(Win32MainWindow& window,
                                                         const std::string&) {
    const RECT before = frame_of(window);
    drag_frame_to(window, work_area_of(window.handle()));
    RECT client;
    ::GetClientRect(window.handle(), &client);
    const int dpi = window.dpi();
    const int extra_width = ::MulDiv(client.right, kLayoutDpi, dpi) - layout::kClientWidth;
    const int extra_height = ::MulDiv(client.bottom, kLayoutDpi, dpi) - layout::kClientHeight;
    if (extra_width <= 0 || extra_height <= 0)
        return fail("the window dragged to the screen's size is " + shown(client));
    for (const layout::Control& row : layout::controls()) {
        HWND handle = window.control(row.id);
        if (!handle)
            continue;
        const RECT place = place_in_client(window, handle);
        const auto [left, top, width, height] =
            layout::place_in_window(row.id, extra_width, extra_height);
        const RECT wanted = scaled(RECT{left, top, left + width, top + height}, dpi);
        // A drop-down's height includes its list.
        if (!close_to(place.left, wanted.left) || !close_to(place.top, wanted.top) ||
            !close_to(place.right, wanted.right) ||
            (row.kind != layout::Kind::combo && !close_to(place.bottom, wanted.bottom)))
            return fail(std::string(row.name) + " is at " + shown(place) + ", not " +
                        shown(wanted));
    }
    const struct {
        Id control;
        bool grows;
    } controls[] = {
        {Id::generals_list, true},  {Id::skills_list, true},      {Id::skill_pool_list, true},
        {Id::team_pool_list, true}, {Id::help_text, true},        {Id::attack_edit, false},
        {Id::weapon_combo, false},  {Id::accessory_combo, false}, {Id::generals_save_button, false},
        {Id::open_button, false},
    };
    for (const auto& control : controls) {
        const RECT place = place_in_client(window, window.control(control.control));
        const layout::Geometry& at_layout = layout::control(control.control).geometry;
        const LONG width = place.right - place.left;
        const LONG height = place.bottom - place.top;
        const bool grew =
            width > scaled(at_layout.width, dpi) + 1 && height > scaled(at_layout.height, dpi) + 1;
        const bool kept = close_to(width, scaled(at_layout.width, dpi)) &&
                          (layout::control(control.control).kind == layout::Kind::combo ||
                           close_to(height, scaled(at_layout.height, dpi)));
        if (control.grows ? !grew : !kept)
            return fail(std::string(layout::control(control.control).name) +
                        (control.grows ? " kept its size: " : " changed its size: ") +
                        shown(place));
    }
    const RECT line = place_in_client(window, window.status_strip());
    if (!close_to(line.right - line.left, scaled(layout::kMessageLine.width + extra_width, dpi)))
        return fail("the message line is " + shown(line) + " in a window of " + shown(client));
    drag_frame_to(window, before);
    if (auto difference = differs_from_layout(window))
        return fail("back at the layout's size: " + *difference);
    return true;
}

bool the_size_and_place_outlive_the_window(Win32MainWindow& window, const std::string&) {
    const RECT work = work_area_of(window.handle());
    RECT was;
    {
        StartedWindow first;
        const RECT frame = frame_of(first.window);
        // Larger by a step and moved, inside the screen's work area.
        const LONG width =
            std::min(frame.right - frame.left + scaled(60, window.dpi()), work.right - work.left);
        const LONG height =
            std::min(frame.bottom - frame.top + scaled(40, window.dpi()), work.bottom - work.top);
        const LONG left = work.left + (work.right - work.left - width) / 3;
        const LONG top = work.top + (work.bottom - work.top - height) / 4;
        drag_frame_to(first.window, {left, top, left + width, top + height});
        was = frame_of(first.window);
        if (!close_with_the_close_box(first.window))
            return false;
    }
    {
        StartedWindow second;
        const RECT opened = frame_of(second.window);
        if (!::EqualRect(&opened, &was))
            return fail("closed at " + shown(was) + ", the window opens at " + shown(opened));
        // A place off every screen: a screen since unplugged, a window dragged away.
        drag_frame_to(
            second.window,
            {was.left + 4 * (work.right - work.left), was.top + 3 * (work.bottom - work.top),
             was.right + 4 * (work.right - work.left), was.bottom + 3 * (work.bottom - work.top)});
        if (!close_with_the_close_box(second.window))
            return false;
    }
    StartedWindow third;
    const RECT back = frame_of(third.window);
    const bool closed = close_with_the_close_box(third.window);
    forget_the_kept_place();
    if (!inside(back, work))
        return fail("closed off every screen, the window opens at " + shown(back) +
                    ", outside the work area " + shown(work));
    if (back.right - back.left != was.right - was.left ||
        back.bottom - back.top != was.bottom - was.top)
        return fail("closed off every screen at " + shown(was) + ", the window opens at " +
                    shown(back));
    return closed;
}

bool the_longest_names_show_whole(Win32MainWindow& window, const std::string&) {
    const int dpi = window.dpi();
    // Every catalogue general is in the pools, every skill in the skill pool; a general's
    // skills and a roster show the same names.
    const struct {
        Id entries;
        Id shown_in;
    } lists[] = {
        {Id::team_pool_list, Id::generals_list}, {Id::skill_pool_list, Id::skill_pool_list},
        {Id::skill_pool_list, Id::skills_list},  {Id::team_pool_list, Id::team_pool_list},
        {Id::team_pool_list, Id::team_list},     {Id::office_pool_list, Id::office_pool_list},
        {Id::office_pool_list, Id::office_list},
    };
    for (const auto& list : lists) {
        const LONG widest =
            widest_row(window.control(list.entries), LB_GETTEXTLEN, LB_GETTEXT, LB_GETCOUNT);
        const LONG room = list_room(window.control(list.shown_in), dpi);
        if (widest == 0 || widest > room)
            return fail(std::string(layout::control(list.entries).name) + "'s widest entry, " +
                        std::to_string(widest) + " pixels, in " +
                        std::string(layout::control(list.shown_in).name) + "'s " +
                        std::to_string(room));
    }
    click_tab(window, 0);
    for (const Id id : roles::kEquipmentBoxes) {
        HWND box = window.control(id);
        const std::string name(layout::control(id).name);
        if (!click(window, id) || !::SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0))
            return fail("a click on " + name + " does not open it");
        const LONG widest = widest_row(box, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCOUNT);
        const auto open_width = static_cast<LONG>(::SendMessageW(box, CB_GETDROPPEDWIDTH, 0, 0));
        type_keys(window, "{esc}");
        if (widest + ::GetSystemMetrics(SM_CXVSCROLL) + scaled(4, dpi) > open_width)
            return fail(name + "'s open list is " + std::to_string(open_width) +
                        " pixels for an entry of " + std::to_string(widest));
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        ::GetComboBoxInfo(box, &parts);
        if (widest > parts.rcItem.right - parts.rcItem.left)
            return fail(name + " shows " + std::to_string(parts.rcItem.right - parts.rcItem.left) +
                        " pixels of an entry of " + std::to_string(widest));
    }
    return true;
}

}  // namespace velgarin::win32_test

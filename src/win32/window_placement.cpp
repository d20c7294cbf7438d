// The Win32 window's size and place: where it opens, what the registry keeps of it, its
// controls laid out for the client area's size, and the scroll bars of a client area smaller
// than the layout.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>

#include "win32/dpi.h"
#include "win32/main_window.h"
#include "win32/win32_controls.h"
#include "window/screen_fit.h"
#include "window/window_growth.h"
#include "window/window_layout.h"

namespace velgarin {

namespace {

// What the registry keeps of the window, beside the open dialog's folder: its frame's top-left
// corner in the screen's pixels, and its client area's size in the layout's 96-DPI pixels, so
// that the window keeps its size to the eye on a screen of another scale.
struct KeptPlace {
    POINT corner;
    SIZE client;
};
constexpr const wchar_t* kPlaceValues[] = {L"WindowLeft", L"WindowTop", L"WindowWidth",
                                           L"WindowHeight"};

// What a click on a scroll bar's arrow, or a notch of the wheel, moves, in layout pixels.
constexpr int kScrollStep = 40;
// An open list's room beside its longest entry: the entry's margins and the list's border.
constexpr int kOpenListMargins = 8;

std::optional<KeptPlace> kept_place() {
    std::int32_t values[std::size(kPlaceValues)];
    for (std::size_t i = 0; i < std::size(kPlaceValues); ++i) {
        DWORD size = sizeof values[i];
        if (::RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kPlaceValues[i], RRF_RT_REG_DWORD,
                           nullptr, &values[i], &size) != ERROR_SUCCESS)
            return std::nullopt;
    }
    return KeptPlace{{values[0], values[1]}, {values[2], values[3]}};
}

void keep_place(const KeptPlace& place) {
    const std::int32_t values[] = {place.corner.x, place.corner.y, place.client.cx,
                                   place.client.cy};
    for (std::size_t i = 0; i < std::size(kPlaceValues); ++i) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kPlaceValues[i], REG_DWORD, &values[i],
                          sizeof values[i]);
    }
}

layout::Geometry geometry_of(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

RECT rect_of(const layout::Geometry& place) {
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

DWORD style_of(HWND window) {
    return static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
}

}  // namespace

void Win32MainWindow::place_on_screen() {
    const DWORD style = style_of(window_);
    const SIZE least = frame_size(layout::kClientWidth, layout::kClientHeight, style, dpi_);
    const std::optional<KeptPlace> kept = kept_place();
    const POINT corner = kept ? kept->corner : POINT{layout::kLeft, layout::kTop};
    const SIZE client = kept ? kept->client : SIZE{layout::kClientWidth, layout::kClientHeight};
    const SIZE frame = frame_size(client.cx, client.cy, style, dpi_);
    const RECT wanted{corner.x, corner.y, corner.x + frame.cx, corner.y + frame.cy};
    const RECT work = monitor_info(::MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST)).rcWork;
    const layout::Geometry fitted =
        layout::fit_in_area(geometry_of(wanted), {least.cx, least.cy}, geometry_of(work));
    ::SetWindowPos(window_, nullptr, fitted.left, fitted.top, fitted.width, fitted.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::remember_place() const {
    RECT frame;
    ::GetWindowRect(window_, &frame);
    if (::IsIconic(window_) || ::IsZoomed(window_)) {
        // The place it goes back to, in the coordinates of the work area of its screen.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        ::GetWindowPlacement(window_, &placement);
        const MONITORINFO screen =
            monitor_info(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
        frame = placement.rcNormalPosition;
        ::OffsetRect(&frame, screen.rcWork.left - screen.rcMonitor.left,
                     screen.rcWork.top - screen.rcMonitor.top);
    }
    const SIZE border = frame_size(0, 0, style_of(window_), dpi_);
    keep_place({{frame.left, frame.top},
                {::MulDiv(frame.right - frame.left - border.cx, kLayoutDpi, dpi_),
                 ::MulDiv(frame.bottom - frame.top - border.cy, kLayoutDpi, dpi_)}});
}

void Win32MainWindow::keep_least_size(MINMAXINFO& limits) const {
    const SIZE least =
        frame_size(layout::kClientWidth, layout::kClientHeight, style_of(window_), dpi_);
    const RECT work = work_area_of(window_);
    limits.ptMinTrackSize = {std::min(least.cx, work.right - work.left),
                             std::min(least.cy, work.bottom - work.top)};
}

void Win32MainWindow::lay_out() {
    if (laying_out_ || !status_)
        return;
    laying_out_ = true;
    const SIZE least{scaled(layout::kClientWidth, dpi_), scaled(layout::kClientHeight, dpi_)};
    // First for the client area the frame holds, without scroll bars: where the layout fits,
    // none shows. Then twice for the client area the bars leave, as a bar shown for one
    // direction narrows it in the other.
    RECT frame;
    ::GetWindowRect(window_, &frame);
    const SIZE border = frame_size(0, 0, style_of(window_), dpi_);
    RECT client{0, 0, frame.right - frame.left - border.cx, frame.bottom - frame.top - border.cy};
    for (int pass = 0; pass < 3; ++pass) {
        if (pass > 0)
            ::GetClientRect(window_, &client);
        for (const auto& [bar, contents, room] : {std::tuple{SB_HORZ, least.cx, client.right},
                                                  std::tuple{SB_VERT, least.cy, client.bottom}}) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMax = contents - 1;
            info.nPage = static_cast<UINT>(std::max(0L, room));
            ::SetScrollInfo(window_, bar, &info, TRUE);
        }
    }
    ::GetClientRect(window_, &client);
    scrolled_ = {::GetScrollPos(window_, SB_HORZ), ::GetScrollPos(window_, SB_VERT)};
    const int extra_width =
        std::max(0, ::MulDiv(client.right, kLayoutDpi, dpi_) - layout::kClientWidth);
    const int extra_height =
        std::max(0, ::MulDiv(client.bottom, kLayoutDpi, dpi_) - layout::kClientHeight);
    const auto place = [&](const layout::Geometry& in_window) {
        RECT rect = scaled(rect_of(in_window), dpi_);
        ::OffsetRect(&rect, -scrolled_.x, -scrolled_.y);
        return rect;
    };
    const auto rows = layout::controls();
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!handles_[i])
            continue;
        const RECT rect = place(layout::place_in_window(rows[i].id, extra_width, extra_height));
        // A drop-down's height includes its list.
        const int height = rows[i].kind == layout::Kind::combo
                               ? scaled(rows[i].geometry.height * 10, dpi_)
                               : rect.bottom - rect.top;
        moves = ::DeferWindowPos(moves, handles_[i], nullptr, rect.left, rect.top,
                                 rect.right - rect.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const RECT strip = place(
        layout::grown(layout::kMessageLine, layout::kMessageLineGrowth, extra_width, extra_height));
    moves =
        ::DeferWindowPos(moves, status_, nullptr, strip.left, strip.top, strip.right - strip.left,
                         strip.bottom - strip.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::EndDeferWindowPos(moves);
    // Moved, the controls are drawn again whole: a group box lies beneath its controls, and
    // what a moved control uncovered of it would keep the control's old face.
    ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    for (const auto& [list, filter] : filters_)
        filter->follow_place();
    laying_out_ = false;
}

void Win32MainWindow::scroll_to(int bar, int position) {
    ::SetScrollPos(window_, bar, position, TRUE);
    lay_out();
}

void Win32MainWindow::scroll(int bar, int request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(window_, bar, &info);
    const int step = scaled(kScrollStep, dpi_);
    const int page = static_cast<int>(info.nPage);
    const struct {
        int request;
        int position;
    } moves[] = {
        {SB_LINEUP, info.nPos - step},
        {SB_LINEDOWN, info.nPos + step},
        {SB_PAGEUP, info.nPos - page},
        {SB_PAGEDOWN, info.nPos + page},
        {SB_THUMBTRACK, info.nTrackPos},
        {SB_THUMBPOSITION, info.nTrackPos},
        {SB_TOP, info.nMin},
        {SB_BOTTOM, info.nMax},
    };
    for (const auto& move : moves) {
        if (move.request == request)
            scroll_to(bar, move.position);
    }
}

bool Win32MainWindow::scroll_by_wheel(int bar, int delta) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(window_, bar, &info);
    if (info.nMax - info.nMin + 1 <= static_cast<int>(info.nPage))
        return false;
    // The wheel turned away from the user shows what lies above; tilted right, what lies right.
    const int notches = bar == SB_VERT ? -delta : delta;
    scroll_to(bar, info.nPos + ::MulDiv(notches, scaled(kScrollStep, dpi_), WHEEL_DELTA));
    return true;
}

void Win32MainWindow::scroll_into_sight(HWND control) {
    if (!control || ::GetParent(control) != window_)
        return;
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    RECT client;
    ::GetClientRect(window_, &client);
    // Moved so that its far edge shows, but never past its near one.
    const auto into_sight = [](LONG near_edge, LONG far_edge, LONG room) -> LONG {
        if (near_edge < 0)
            return near_edge;
        return far_edge > room ? std::min(near_edge, far_edge - room) : 0;
    };
    if (const LONG across = into_sight(rect.left, rect.right, client.right))
        scroll_to(SB_HORZ, scrolled_.x + across);
    if (const LONG down = into_sight(rect.top, rect.bottom, client.bottom))
        scroll_to(SB_VERT, scrolled_.y + down);
}

void Win32MainWindow::fit_open_list(HWND box) const {
    HDC dc = ::GetDC(box);
    const HGDIOBJ old_font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(box, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    const auto count = static_cast<int>(::SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry) {
        std::wstring text(
            static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXTLEN, entry, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            ::SendMessageW(box, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text.data()))));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, size.cx);
    }
    ::SelectObject(dc, old_font);
    ::ReleaseDC(box, dc);
    ::SendMessageW(box, CB_SETDROPPEDWIDTH,
                   widest + scaled(kOpenListMargins, dpi_) + ::GetSystemMetrics(SM_CXVSCROLL), 0);
}

}  // namespace velgarin

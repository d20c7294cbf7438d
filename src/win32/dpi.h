#pragma once
// The layout's 96-DPI pixels scaled to the window's DPI, so that the window is as sharp and as
// large to the eye at 150 % as at 100 %.

#include <windows.h>

namespace velgarin {

// The layout is in pixels of a 96-DPI screen; at D dots per inch every rectangle and the
// font are D/96 times as large, so that the window is as sharp and as large to the eye at
// 150 % as at 100 %.
inline constexpr int kLayoutDpi = 96;

// The window's DPI where the system tells it per window (Windows 10 and later), else the
// screen's.
int window_dpi(HWND window);

inline int scaled(int pixels, int dpi) {
    return ::MulDiv(pixels, dpi, kLayoutDpi);
}
RECT scaled(const RECT& rect, int dpi);

// The outer size of a window of this style whose client area is width × height at `dpi`.
SIZE frame_size(int width, int height, DWORD style, int dpi);

// The screen's whole area and its work area (the whole less the taskbar).
MONITORINFO monitor_info(HMONITOR monitor);

// The work area of the screen that shows the window, or of the nearest.
inline RECT work_area_of(HWND window) {
    return monitor_info(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)).rcWork;
}

// The window's font: Microsoft YaHei at 12 layout pixels.
HFONT window_font(int dpi);

}  // namespace velgarin

// The window's DPI asked of the system where it tells it per window, and its font at that DPI.
#include "win32/dpi.h"

namespace velgarin {

namespace {

// Looked up at run time: Windows 7 and 8 have neither.
template <class Function>
Function user32_function(const char* name) {
    // Null when the system has no such function, so callers test the result before calling it.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int window_dpi(HWND window) {
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up on the first call and kept, a null result included.
    static const auto for_window = user32_function<GetDpiForWindow>("GetDpiForWindow");
    if (for_window) {
        // A result of 0 means the window handle was not valid; the screen's DPI is used then.
        if (const UINT dpi = for_window(window); dpi > 0)
            return static_cast<int>(dpi);
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kLayoutDpi;
}

// Scales the edges, not the width and height, so rectangles that share an edge still meet. At 144
// DPI {10, 10, 110, 38} becomes {15, 15, 165, 57}.
RECT scaled(const RECT& rect, int dpi) {
    return {scaled(rect.left, dpi), scaled(rect.top, dpi), scaled(rect.right, dpi),
            scaled(rect.bottom, dpi)};
}

MONITORINFO monitor_info(HMONITOR monitor) {
    MONITORINFO info{};
    // The call needs the size filled in first; if it fails, the rectangles stay zero.
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(monitor, &info);
    return info;
}

SIZE frame_size(int width, int height, DWORD style, int dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = user32_function<AdjustForDpi>("AdjustWindowRectExForDpi");
    // Starts as the client area at the origin; the adjustment moves the edges outwards, so left
    // and top may turn negative and the size is taken as a difference.
    RECT frame{0, 0, scaled(width, dpi), scaled(height, dpi)};
    if (adjust)
        adjust(&frame, style, FALSE, 0, static_cast<UINT>(dpi));
    else
        ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

HFONT window_font(int dpi) {
    // A negative height asks for the character height without internal leading: -18 at 144 DPI.
    // The caller owns the font and has to delete it.
    return ::CreateFontW(-scaled(12, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                         L"Microsoft YaHei");
}

}  // namespace velgarin

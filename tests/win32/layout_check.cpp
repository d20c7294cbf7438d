// The Win32 window's controls against the layout table: class, caption and place.
#include "layout_check.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "win32/dpi.h"
#include "win32/win32_controls.h"
#include "window/window_layout.h"

namespace velgarin::win32_test {

namespace {

using layout::Kind;

// The Windows control each kind of the layout becomes, and whether it shows the row's text
// as its caption. The file dialog is no control of the window.
struct Made {
    Kind kind;
    const wchar_t* class_name;
    bool captioned;
};
const Made kMade[] = {
    {Kind::group, L"Button", true},      {Kind::tab, WC_TABCONTROLW, false},
    {Kind::label, L"Static", true},      {Kind::transparent_label, L"Static", true},
    {Kind::button, L"Button", true},     {Kind::edit, L"Edit", false},
    {Kind::list, L"ListBox", false},     {Kind::combo, L"ComboBox", false},
    {Kind::report, WC_LISTVIEWW, false}, {Kind::text_view, L"Edit", false},
};

// Each row's rectangle in the window's client area at 96 DPI: its parents' offsets added up.
std::vector<RECT> layout_places() {
    const auto rows = layout::controls();
    std::vector<RECT> places;
    for (const layout::Control& row : rows) {
        POINT origin{row.geometry.left, row.geometry.top};
        if (row.parent != layout::ControlId::none) {
            const RECT& parent = places[static_cast<std::size_t>(row.parent)];
            origin.x += parent.left;
            origin.y += parent.top;
        }
        places.push_back(
            {origin.x, origin.y, origin.x + row.geometry.width, origin.y + row.geometry.height});
    }
    return places;
}

}  // namespace

std::optional<std::string> differs_from_layout(const Win32MainWindow& window) {
    const auto rows = layout::controls();
    const std::vector<RECT> places = layout_places();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto made = std::find_if(std::begin(kMade), std::end(kMade),
                                       [&](const Made& m) { return m.kind == rows[i].kind; });
        if (made == std::end(kMade))
            continue;
        const std::string name(rows[i].name);
        HWND handle =
            ::GetDlgItem(window.handle(), Win32MainWindow::kFirstControlId + static_cast<int>(i));
        if (!handle)
            return name + " is missing";
        wchar_t class_name[64];
        ::GetClassNameW(handle, class_name, 64);
        if (::lstrcmpiW(class_name, made->class_name) != 0)
            return name + " is a " + narrow(class_name);
        // A caption the layout leaves empty is the program's to write (the shown general's).
        if (made->captioned && !rows[i].text.empty() && window_text(handle) != rows[i].text)
            return name + " reads \"" + window_text(handle) + "\"";
        RECT rect;
        ::GetWindowRect(handle, &rect);
        ::MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&rect), 2);
        const RECT place = scaled(places[i], window.dpi());
        const bool combo = rows[i].kind == Kind::combo;  // its height includes the drop-down list
        // Rounded each on its own, an edge may land a pixel from the scaled layout's.
        const auto close_to = [](LONG a, LONG b) { return std::abs(a - b) <= 1; };
        if (!close_to(rect.left, place.left) || !close_to(rect.top, place.top) ||
            !close_to(rect.right, place.right) ||
            (!combo && !close_to(rect.bottom, place.bottom))) {
            return name + " is not where the layout puts it";
        }
    }
    return std::nullopt;
}

}  // namespace velgarin::win32_test

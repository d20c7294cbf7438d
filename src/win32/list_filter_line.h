#pragma once
// The filter line a long Win32 list or drop-down shows at its lower edge, so that the page
// logic's indexes stay as they were.

#include <windows.h>

#include <string>

#include "win32/win32_controls.h"

namespace velgarin {

// The filter line of a long list: Ctrl+F or a printable key in the list shows it at the
// list's lower edge, where the list makes room for it beneath its entries and scroll bar, and
// the list shows the entries whose name, id or pinyin match what is typed; Escape clears it.
// The adapter keeps every entry, so the page logic's indexes stay as they were.
//
// A drop-down keeps the keyboard's focus while it is open (it closes when it loses it): keys
// typed on it, open or closed, open it and go into the line, which lies over its face; Enter
// or a click takes an entry, and once it closes its whole list is back.
class ListFilterLine {
  public:
    // `window` holds both the list and the line; `entries` is the list's adapter.
    ListFilterLine(HWND window, Win32Entries& entries, bool drop_down);
    ~ListFilterLine();
    ListFilterLine(const ListFilterLine&) = delete;
    ListFilterLine& operator=(const ListFilterLine&) = delete;

    HWND line() const { return line_; }
    bool open() const { return open_; }
    // A key or a character for the list or the line: true when the filter took it.
    bool on_key(const MSG& message);
    // The line's text changed.
    void text_changed();
    // Hides the line and shows the whole list again, the selection where it was.
    void clear();
    // The list's page was shown (true) or hidden: the open line goes with it.
    void follow_list(bool shown);
    // The list moved or changed its size: the open line goes with it.
    void follow_place();
    void set_font(HFONT font);

  private:
    // The list's client area ends above the room the line needs. Hooked to the list only
    // while the line is open: every message a hook sees costs wine a few calls into its
    // server, and a list is sent one for each entry it is filled with.
    static LRESULT CALLBACK make_room(HWND list, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                      DWORD_PTR self);
    void reserve_room(int height);
    bool list_key(const MSG& message);
    bool drop_down_key(const MSG& message);
    bool line_key(const MSG& message);
    void start(const std::wstring& typed);
    void place();
    void show_hint_that_fits();
    // An open drop-down's list as tall as the kept entries need, up to its own height.
    void fit_open_list();
    // Tab from the line closes it and goes on as from its list; Shift+Tab goes back to the
    // list.
    void tab_on(bool back);
    void say_no_match() const;
    // The shown row of the entry the list has selected when it matches, else of the first
    // entry that does.
    int current_or_first_row() const;
    // The kept row next to the selected entry: after it (`step` 1) or before it (-1).
    int next_row(int step) const;
    // As a click on the row would: a list selects it, a drop-down takes it and closes.
    void choose(int row);
    void selection_changed();

    HWND window_;
    Win32Entries& entries_;
    HWND list_;
    HWND line_;
    bool drop_down_;
    bool open_ = false;
    int room_ = 0;  // the height the list leaves free at its lower edge
};

}  // namespace velgarin

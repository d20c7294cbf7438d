#pragma once
// The page logic's controls over the standard Windows controls, texts crossing as UTF-16, and
// the open and save dialogs.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "window/controls.h"
#include "window/window_roles.h"

namespace velgarin {

// The page logic's controls over the standard Windows controls. Item values are the items'
// data; texts cross as UTF-16.
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& text);
// A window's title or a control's caption or contents.
std::string window_text(HWND window);
std::wstring wide_window_text(HWND window);
// Whether the key (VK_CONTROL, VK_SHIFT) is down as the message being handled was sent.
inline bool key_held(int virtual_key) {
    return (::GetKeyState(virtual_key) & 0x8000) != 0;
}
// Text with Windows' line ends, as a multi-line edit box shows its lines.
std::string windows_lines(const std::string& text);
// Puts text on the clipboard, as 复制 does.
void copy_text(HWND owner, const std::string& text);
// The row of a list box under a point of its client area, or -1 below the last row.
int list_row_at(HWND list, POINT at);

class Win32EditBox final : public EditBox {
  public:
    explicit Win32EditBox(HWND control) : control_(control) {}
    std::string text() const override;
    void set_text(const std::string& text) override;
    void set_enabled(bool enabled) override { ::EnableWindow(control_, enabled); }

  private:
    HWND control_;
};

// The messages by which a list box and a drop-down do the same things.
struct ItemMessages {
    UINT reset, add, insert, remove, get_selection, set_selection, set_top, init_storage;
};

// Every entry of a list box or a drop-down, while the control shows the rows a filter keeps.
// The page logic counts and addresses entries in the whole list, so a filter never changes
// what an index means; a selected entry the filter hides stays the selection.
class Win32Entries {
  public:
    Win32Entries(HWND control, const ItemMessages& messages)
        : control_(control), messages_(messages) {}
    HWND handle() const { return control_; }

    // What becomes of a selected entry the filter would hide (a drop-down's stays its
    // choice, hidden): see roles::HiddenSelection.
    void set_hidden_selection(roles::HiddenSelection hidden) { hidden_ = hidden; }

    // Shows the entries `filter_keeps` keeps for the typed text; empty text shows them all.
    void set_filter(const std::string& typed);
    bool empty() const { return entries_.empty(); }
    // Whether a filter is typed and no entry matches it (an entry kept in sight aside).
    bool matches_none() const;
    // Whether the entry is one the typed text keeps (not just kept in sight).
    bool matches(int entry) const {
        return valid(entry) && kept(entries_[static_cast<std::size_t>(entry)]);
    }
    int rows() const { return static_cast<int>(shown_.size()); }
    // The entry a row of the control shows, or -1.
    int entry_of_row(int row) const;
    // The row showing an entry, or -1 when the filter hides it.
    int row_of_entry(int entry) const;
    int selected_entry() const;
    int entry_value(int index) const;

  protected:
    void clear_entries();
    int entry_count() const { return static_cast<int>(entries_.size()); }
    void append_entry(const std::string& text, int value);
    // The entries replaced, none selected; the control is filled again only when they differ
    // from those it holds.
    void fill_entries(const std::vector<ListEntry>& entries);
    std::string entry_text(int index) const;
    void select_entry(int index);
    void set_entry_text(int index, const std::string& text);
    void set_entry_value(int index, int value);

  private:
    LRESULT send(UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessageW(control_, message, w, l);
    }
    bool kept(const ListEntry& entry) const;
    void show_kept();
    // The control filled with the rows the filter keeps (and `in_sight`, when it is an
    // entry), one message each, its room made first and its redraw off until it holds them.
    void show_rows(int in_sight);
    bool valid(int index) const { return index >= 0 && index < entry_count(); }

    HWND control_;
    ItemMessages messages_;
    std::vector<ListEntry> entries_;
    std::vector<int> shown_;  // the entry each row shows, ascending
    std::string filter_;
    int hidden_selection_ = -1;  // the selected entry while the filter hides it
    roles::HiddenSelection hidden_ = roles::HiddenSelection::stays;
};

template <class Interface>
class Win32Items : public Interface, public Win32Entries {
  public:
    using Win32Entries::Win32Entries;
    void clear() override { clear_entries(); }
    int count() const override { return entry_count(); }
    void append(const std::string& text, int value) override { append_entry(text, value); }
    void fill(const std::vector<ListEntry>& entries) override { fill_entries(entries); }
    std::string text(int index) const override { return entry_text(index); }
    int value(int index) const override { return entry_value(index); }
    int selected() const override { return selected_entry(); }
    void select(int index) override { select_entry(index); }
};

class Win32ListBox final : public Win32Items<ListBox> {
  public:
    explicit Win32ListBox(HWND control);
    void set_text(int index, const std::string& text) override { set_entry_text(index, text); }
    void set_value(int index, int value) override { set_entry_value(index, value); }
    int top_entry() const override;
    void scroll_to_top(int index) override;
};

class Win32Label final : public Label {
  public:
    explicit Win32Label(HWND control) : control_(control) {}
    std::string text() const override { return window_text(control_); }
    void set_text(const std::string& text) override;

  private:
    HWND control_;
};

class Win32ComboBox final : public Win32Items<ComboBox> {
  public:
    explicit Win32ComboBox(HWND control);
};

class Win32ReportList final : public ReportList {
  public:
    explicit Win32ReportList(HWND control) : control_(control) {}
    void clear() override;
    int row_count() const override;
    int insert_row() override;
    std::string cell(int row, int column) const override;
    void set_cell(int row, int column, const std::string& text) override;
    int row_data(int row) const override;
    void set_row_data(int row, int data) override;

  private:
    HWND control_;
};

// Where the program keeps what it remembers from one run to the next under HKEY_CURRENT_USER,
// one value each: the dialogs' last folders, the window's place.
inline constexpr wchar_t kSettingsKey[] = L"Software\\Velgarin";

// The open and save-as dialogs; a path handed in beforehand (command line, drop, window tests)
// answers the next one instead.
class Win32FileDialog final : public FileDialog {
  public:
    // `filter` as "存档文件（*.sav）|*.sav": the shown name, a bar, the pattern. The folder of
    // the last file chosen is kept in the user's registry under `remembered_as`. `start_in`,
    // when given, names the folder the dialog opens in first (a general's file beside the
    // save).
    Win32FileDialog(HWND owner, std::string_view filter, std::wstring remembered_as,
                    std::function<std::string()> start_in = {});
    // Where the dialog opens: the folder `start_in` names, else the folder of the last file
    // chosen, or empty for the system's choice; only a folder that exists.
    std::string start_folder() const;
    void answer_with(std::string path) { answer_ = std::move(path); }
    bool show_open() override;
    bool show_save(const std::string& suggested) override;
    std::string file_name() const override { return file_name_; }

  private:
    bool show(bool saving, const std::string& suggested);

    HWND owner_;
    std::wstring filter_;  // with the dialog's zero separators
    std::wstring extension_;
    std::wstring remembered_as_;
    std::function<std::string()> start_in_;
    std::string answer_;
    std::string file_name_;
};

}  // namespace velgarin

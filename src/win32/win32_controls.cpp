// Each control operation as its Windows control does it, a filter showing only the kept
// entries while every index keeps its meaning.
#include "win32/win32_controls.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "save/save_file.h"
#include "window/list_filter.h"

namespace velgarin {

// Turns UTF-8 text, list entries, table cells and file choices into messages and calls to Windows
// controls and dialogs, and back. For list boxes and drop-downs, `entries_` holds the whole list
// and `shown_` maps each control row to its entry; both must change together with the control's
// own rows. A changed filter goes through `show_kept`, which reads the selection, has `show_rows`
// rebuild the rows, then selects again, since the rebuild loses it. The file dialog takes a path
// from a waiting answer or from the user, and either way stores its folder for the next start.
std::wstring wide(const std::string& utf8) {
    return path_from_utf8(utf8).wstring();
}
// The path serves only as a converter; on Windows it holds the wide text unchanged, so text that
// is no path goes through as well.
std::string narrow(const std::wstring& text) {
    return utf8_of(std::filesystem::path(text));
}

std::wstring wide_window_text(HWND window) {
    // One more than the length, because GetWindowTextW counts the closing zero in the room it is
    // given.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    // Cut to the count really copied, which leaves out the zero: "abc" gets room for 4 and ends as
    // 3. The length asked for beforehand may also be larger than the text.
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string window_text(HWND window) {
    return narrow(wide_window_text(window));
}

// Expects bare \n line ends: "a\nb" becomes "a\r\nb", but a \r already there stays and gets a
// second one after it. Going byte by byte cannot split a UTF-8 character, as no part of a longer
// one equals \n.
std::string windows_lines(const std::string& text) {
    std::string lines;
    for (char c : text)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return lines;
}

void copy_text(HWND owner, const std::string& text) {
    // Converted before the clipboard is opened, so that other programs are locked out of it no
    // longer than needed.
    const std::wstring copied = wide(text);
    if (!::OpenClipboard(owner))
        return;
    ::EmptyClipboard();
    // In bytes and with the closing zero, which CF_UNICODETEXT requires: "ab" takes 3 * 2 = 6.
    const std::size_t bytes = (copied.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(copied.c_str(), copied.size() + 1, static_cast<wchar_t*>(::GlobalLock(memory)));
        ::GlobalUnlock(memory);
        // Once SetClipboardData succeeds the system owns the memory, and it must not be freed
        // here; only a refused block is still ours.
        if (!::SetClipboardData(CF_UNICODETEXT, memory))
            ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

// LB_ITEMFROMPOINT answers with the nearest row even for a point in the blank space under the last
// one, so the row's own rectangle decides. The high word is nonzero for a point outside the client
// area.
int list_row_at(HWND list, POINT at) {
    const auto hit =
        static_cast<DWORD>(::SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y)));
    RECT item;
    if (HIWORD(hit) != 0 ||
        ::SendMessageW(list, LB_GETITEMRECT, LOWORD(hit), reinterpret_cast<LPARAM>(&item)) ==
            LB_ERR ||
        !::PtInRect(&item, at)) {
        return -1;
    }
    return static_cast<int>(LOWORD(hit));
}

std::string Win32EditBox::text() const {
    return window_text(control_);
}
void Win32EditBox::set_text(const std::string& text) {
    // Kept in a variable because its length in UTF-16 units, not the UTF-8 byte count, is the
    // caret position set below.
    const std::wstring shown = wide(text);
    ::SetWindowTextW(control_, shown.c_str());
    // The caret would go back to the start: a rule's correction comes as the user types, and
    // the next key belongs after the text, as in Qt's boxes.
    const auto end = static_cast<WPARAM>(shown.size());
    ::SendMessageW(control_, EM_SETSEL, end, static_cast<LPARAM>(end));
}

// The value counts as well as the text, which is why `set_entry_value` must also refresh a
// filtered list.
bool Win32Entries::kept(const ListEntry& entry) const {
    return filter_keeps(filter_, entry.text, entry.value);
}

bool Win32Entries::matches_none() const {
    if (filter_.empty())
        return false;
    // Asks the entries rather than `shown_`, where a selected entry may stand without matching.
    // With a filter typed, an empty list counts as matching none.
    return std::none_of(entries_.begin(), entries_.end(),
                        [this](const ListEntry& entry) { return kept(entry); });
}

void Win32Entries::set_filter(const std::string& typed) {
    // The same text again would only refill the control and lose its scroll position.
    if (typed == filter_)
        return;
    filter_ = typed;
    show_kept();
}

// The control filled again with the kept entries, the selection kept with them.
void Win32Entries::show_kept() {
    // Read before the refill: the reset drops the control's selection, and `shown_` is needed to
    // turn its row into an entry.
    int keep = selected_entry();
    show_rows(hidden_ == roles::HiddenSelection::kept_in_sight ? keep : -1);
    // When the filter keeps no entry, row 0 gives -1 and nothing is selected.
    if (hidden_ == roles::HiddenSelection::moves_to_first_kept && keep >= 0 &&
        row_of_entry(keep) < 0)
        keep = entry_of_row(0);
    // Under `kept_in_sight` the entry has a row by now, so `select_entry` does not call back here
    // and the two cannot loop.
    select_entry(keep);
}

// Under wine a list box on the shown page takes milliseconds over each entry it is handed
// while it redraws (its scroll bar worked out and painted again): hundreds of them kept the
// window blank for seconds.
void Win32Entries::show_rows(int in_sight) {
    // Gathered before anything is sent, because the storage message needs the row count and total
    // size in advance.
    std::vector<std::wstring> rows;
    std::size_t characters = 0;
    shown_.clear();
    // Going upwards keeps `shown_` ascending, which the binary search in `row_of_entry` relies on.
    for (int i = 0; i < entry_count(); ++i) {
        if (i == in_sight || kept(entries_[static_cast<std::size_t>(i)])) {
            rows.push_back(wide(entries_[static_cast<std::size_t>(i)].text));
            // One more for each string's closing zero.
            characters += rows.back().size() + 1;
            shown_.push_back(i);
        }
    }
    send(WM_SETREDRAW, FALSE);
    send(messages_.reset);
    send(messages_.init_storage, rows.size(), characters * sizeof(wchar_t));
    // Row n must be the nth string added, so the control must not sort its entries; otherwise
    // `shown_` would name the wrong ones.
    for (const std::wstring& row : rows)
        send(messages_.add, 0, reinterpret_cast<LPARAM>(row.c_str()));
    send(WM_SETREDRAW, TRUE);
    // Nothing was painted meanwhile: the rows, the frame and its scroll bar are painted now.
    ::RedrawWindow(control_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

// Also takes the -1 a control reports for no selection, and passes it on as no entry.
int Win32Entries::entry_of_row(int row) const {
    return row >= 0 && row < rows() ? shown_[static_cast<std::size_t>(row)] : -1;
}

// With `shown_` as {1, 4}, entry 4 is found at row 1; for entry 2 the search stops at 4, which
// differs, so the answer is -1.
int Win32Entries::row_of_entry(int entry) const {
    const auto found = std::lower_bound(shown_.begin(), shown_.end(), entry);
    return found != shown_.end() && *found == entry ? static_cast<int>(found - shown_.begin()) : -1;
}

// The control knows only its rows, so a selection the filter hides comes from `hidden_selection_`.
int Win32Entries::selected_entry() const {
    const int entry = entry_of_row(static_cast<int>(send(messages_.get_selection)));
    return entry >= 0 ? entry : hidden_selection_;
}

// An index outside the list gives 0, which a caller can't tell from a stored 0.
int Win32Entries::entry_value(int index) const {
    return valid(index) ? entries_[static_cast<std::size_t>(index)].value : 0;
}

// The filter stays, so entries appended afterwards are still held against it.
void Win32Entries::clear_entries() {
    entries_.clear();
    shown_.clear();
    hidden_selection_ = -1;
    send(messages_.reset);
}

void Win32Entries::append_entry(const std::string& text, int value) {
    entries_.push_back({text, value});
    if (kept(entries_.back())) {
        send(messages_.add, 0, reinterpret_cast<LPARAM>(wide(text).c_str()));
        // The new entry has the highest index, so `shown_` stays ascending.
        shown_.push_back(entry_count() - 1);
    }
}

void Win32Entries::fill_entries(const std::vector<ListEntry>& entries) {
    // Dropped before the comparison, so that neither way out leaves an old hidden selection
    // behind.
    hidden_selection_ = -1;
    // Only without a filter are the control's rows sure to be the whole list, so that equal
    // entries mean nothing has to be filled.
    if (filter_.empty() && entries == entries_) {
        // Left as a refill leaves it: nothing selected, scrolled to the top.
        send(messages_.set_selection, static_cast<WPARAM>(-1));
        send(messages_.set_top, 0);
        return;
    }
    entries_ = entries;
    show_rows(-1);
}

std::string Win32Entries::entry_text(int index) const {
    return valid(index) ? entries_[static_cast<std::size_t>(index)].text : std::string();
}

void Win32Entries::select_entry(int index) {
    if (hidden_ == roles::HiddenSelection::kept_in_sight && valid(index) &&
        row_of_entry(index) < 0) {
        // The shown general comes into sight, with the entries the filter keeps.
        send(messages_.set_selection, static_cast<WPARAM>(-1));
        // Set with the control's selection already cleared, so that `show_kept` reads this entry
        // as the selected one and gives it a row.
        hidden_selection_ = index;
        show_kept();
        return;
    }
    const int row = row_of_entry(index);
    // Set for a valid entry without a row, and cleared otherwise; an index outside the list thus
    // clears the selection.
    hidden_selection_ = row < 0 && valid(index) ? index : -1;
    send(messages_.set_selection, static_cast<WPARAM>(row));
}

void Win32Entries::set_entry_text(int index, const std::string& text) {
    if (!valid(index))
        return;
    // Changed first, since `show_kept` builds its rows from the entries.
    entries_[static_cast<std::size_t>(index)].text = text;
    if (!filter_.empty()) {
        show_kept();  // the new name may be kept where the old was not, or the other way
        return;
    }
    // Without a filter, row and entry index are the same, so the index addresses the control
    // directly and `shown_` needs no change. Removing the row can lose the selection, hence it is
    // read here and set again at the end.
    const int chosen = selected_entry();
    send(messages_.remove, static_cast<WPARAM>(index));
    send(messages_.insert, static_cast<WPARAM>(index),
         reinterpret_cast<LPARAM>(wide(text).c_str()));
    select_entry(chosen);
}

void Win32Entries::set_entry_value(int index, int value) {
    if (!valid(index))
        return;
    entries_[static_cast<std::size_t>(index)].value = value;
    // Values are not displayed, so without a filter the rows remain right.
    if (!filter_.empty())
        show_kept();
}

// Gives an entry, not a row, so that the position still means the same after the filter changes; 0
// when no row is shown.
int Win32ListBox::top_entry() const {
    const int entry =
        entry_of_row(static_cast<int>(::SendMessageW(handle(), LB_GETTOPINDEX, 0, 0)));
    return entry >= 0 ? entry : 0;
}

void Win32ListBox::scroll_to_top(int index) {
    const int row = row_of_entry(index);
    // An entry the filter hides has no row to scroll to, and the list stays where it is.
    if (row >= 0)
        ::SendMessageW(handle(), LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
}

void Win32Label::set_text(const std::string& text) {
    ::SetWindowTextW(control_, wide(text).c_str());
}

// The messages must follow the field order of `ItemMessages`: all are plain UINTs, so two swapped
// ones would still compile.
Win32ListBox::Win32ListBox(HWND control)
    : Win32Items(control, {LB_RESETCONTENT, LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
                           LB_GETCURSEL, LB_SETCURSEL, LB_SETTOPINDEX, LB_INITSTORAGE}) {}

Win32ComboBox::Win32ComboBox(HWND control)
    : Win32Items(control, {CB_RESETCONTENT, CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING,
                           CB_GETCURSEL, CB_SETCURSEL, CB_SETTOPINDEX, CB_INITSTORAGE}) {}

void Win32ReportList::clear() {
    ListView_DeleteAllItems(control_);
}
int Win32ReportList::row_count() const {
    return ListView_GetItemCount(control_);
}
int Win32ReportList::insert_row() {
    LVITEMW item{};
    // The data is set along with the text, so a new row holds 0 until `set_row_data` is called.
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The row count as index puts the row at the end.
    item.iItem = row_count();
    item.pszText = const_cast<wchar_t*>(L"");
    return static_cast<int>(
        ::SendMessageW(control_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}
std::string Win32ReportList::cell(int row, int column) const {
    // Room for 255 characters and the closing zero; a longer cell text comes back cut.
    std::vector<wchar_t> buffer(256, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    ::SendMessageW(control_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&item));
    return narrow(buffer.data());
}
void Win32ReportList::set_cell(int row, int column, const std::string& text) {
    // A copy of our own, as `pszText` takes a pointer to writable text.
    std::wstring value = wide(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = value.data();
    ::SendMessageW(control_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&item));
}
int Win32ReportList::row_data(int row) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ::SendMessageW(control_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // The item starts zeroed, so a row the control does not have reads as 0.
    return static_cast<int>(item.lParam);
}
void Win32ReportList::set_row_data(int row, int data) {
    LVITEMW item{};
    // The mask names only the data, so the row's text is left alone.
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = data;
    ::SendMessageW(control_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

Win32FileDialog::Win32FileDialog(HWND owner, std::string_view filter, std::wstring remembered_as,
                                 std::function<std::string()> start_in)
    : owner_(owner),
      filter_(wide(std::string(filter)) + L'|'),
      remembered_as_(std::move(remembered_as)),
      start_in_(std::move(start_in)) {
    // "*.sav": what the save-as dialog adds to a name typed without it.
    extension_ = filter_.substr(filter_.rfind(L'.', filter_.size() - 1) + 1);
    // Takes off the bar added to `filter_`: "sav|" becomes "sav", as the dialog wants the
    // extension without its dot.
    extension_.pop_back();
    // The added bar becomes a zero too, and with the string's own closing zero it makes the double
    // zero that ends the dialog's filter list.
    for (wchar_t& c : filter_) {
        if (c == L'|')
            c = L'\0';
    }
}

std::string Win32FileDialog::start_folder() const {
    const auto is_folder = [](const std::wstring& path) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    if (const std::string first = start_in_ ? start_in_() : std::string();
        !first.empty() && is_folder(wide(first)))
        return first;
    std::vector<wchar_t> folder(MAX_PATH * 4, L'\0');
    // RegGetValueW counts in bytes, not characters.
    auto size = static_cast<DWORD>(folder.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, remembered_as_.c_str(), RRF_RT_REG_SZ,
                       nullptr, folder.data(), &size) != ERROR_SUCCESS) {
        return "";
    }
    // The remembered folder may have been deleted, or its drive removed, since the last run.
    if (!is_folder(folder.data()))
        return "";
    return narrow(folder.data());
}

bool Win32FileDialog::show_open() {
    return show(false, "");
}

bool Win32FileDialog::show_save(const std::string& suggested) {
    return show(true, suggested);
}

bool Win32FileDialog::show(bool saving, const std::string& suggested) {
    // Taken out and cleared so that it answers one call only; a moved-from string is not sure to
    // be empty.
    std::string chosen = std::move(answer_);
    answer_.clear();
    if (chosen.empty()) {
        // Carries the suggested name in and the chosen path out, hence the room far beyond the
        // suggestion.
        std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
        const std::wstring start = wide(suggested);
        // Cut one short of the buffer, so that a closing zero always remains.
        std::copy_n(start.begin(), std::min(start.size(), file.size() - 1), file.begin());
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner_;
        dialog.lpstrFilter = filter_.c_str();
        dialog.lpstrFile = file.data();
        dialog.nMaxFile = static_cast<DWORD>(file.size());
        dialog.lpstrDefExt = extension_.c_str();
        // Must outlive the dialog call, which reads it through a bare pointer.
        const std::wstring start_in = wide(start_folder());
        dialog.lpstrInitialDir = start_in.empty() ? nullptr : start_in.c_str();
        // The program's current folder must not hold the save's folder (it could not be
        // renamed nor its USB stick removed).
        dialog.Flags = OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR |
                       (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
        // Cancelled or failed, it leaves `file_name_` and the remembered folder as they were.
        if (!(saving ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog)))
            return false;
        chosen = narrow(file.data());
    }
    // The folder kept whole: a name given relative to the current folder (a command line's)
    // would name another folder once that changes.
    const std::filesystem::path given = path_from_utf8(chosen);
    // With an error code `absolute` reports failure instead of throwing, and the path as given is
    // used.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(given, error);
    const std::wstring folder = (error ? given : whole).parent_path().wstring();
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, remembered_as_.c_str(), REG_SZ,
                      folder.c_str(), static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    // Kept as chosen or handed in, so it may still be relative; only the remembered folder is made
    // absolute.
    file_name_ = chosen;
    return true;
}

}  // namespace velgarin

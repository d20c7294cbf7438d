#include "win32/win32_controls.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "save/save_file.h"

namespace velgarin {

std::wstring wide(const std::string& utf8) {
    return path_from_utf8(utf8).wstring();
}
std::string narrow(const std::wstring& text) {
    return utf8_of(std::filesystem::path(text));
}

std::string window_text(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

std::string Win32EditBox::text() const {
    return window_text(control_);
}
void Win32EditBox::set_text(const std::string& text) {
    ::SetWindowTextW(control_, wide(text).c_str());
}

template <class Interface>
void Win32Items<Interface>::clear() {
    send(messages_.reset);
}
template <class Interface>
int Win32Items<Interface>::count() const {
    return static_cast<int>(send(messages_.count));
}
template <class Interface>
void Win32Items<Interface>::append(const std::string& text, int value) {
    const LRESULT index = send(messages_.add, 0, reinterpret_cast<LPARAM>(wide(text).c_str()));
    send(messages_.set_data, static_cast<WPARAM>(index), value);
}
template <class Interface>
std::string Win32Items<Interface>::text(int index) const {
    const LRESULT length = send(messages_.text_length, static_cast<WPARAM>(index));
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(send(messages_.get_text, static_cast<WPARAM>(index),
                                              reinterpret_cast<LPARAM>(text.data()))));
    return narrow(text);
}
template <class Interface>
int Win32Items<Interface>::value(int index) const {
    return static_cast<int>(send(messages_.get_data, static_cast<WPARAM>(index)));
}
template <class Interface>
int Win32Items<Interface>::selected() const {
    return static_cast<int>(send(messages_.get_selection));
}
template <class Interface>
void Win32Items<Interface>::select(int index) {
    send(messages_.set_selection, static_cast<WPARAM>(index));
}

template class Win32Items<ListBox>;
template class Win32Items<ComboBox>;

Win32ListBox::Win32ListBox(HWND control)
    : Win32Items(control, {LB_RESETCONTENT, LB_GETCOUNT, LB_ADDSTRING, LB_GETTEXTLEN, LB_GETTEXT,
                           LB_GETITEMDATA, LB_SETITEMDATA, LB_GETCURSEL, LB_SETCURSEL}) {}

void Win32ListBox::set_text(int index, const std::string& text) {
    if (index < 0 || index >= count())
        return;
    const int data = value(index);
    const int chosen = selected();
    send(LB_DELETESTRING, static_cast<WPARAM>(index));
    send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide(text).c_str()));
    send(LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    select(chosen);
}
void Win32ListBox::set_value(int index, int value) {
    send(LB_SETITEMDATA, static_cast<WPARAM>(index), value);
}

Win32ComboBox::Win32ComboBox(HWND control)
    : Win32Items(control,
                 {CB_RESETCONTENT, CB_GETCOUNT, CB_ADDSTRING, CB_GETLBTEXTLEN, CB_GETLBTEXT,
                  CB_GETITEMDATA, CB_SETITEMDATA, CB_GETCURSEL, CB_SETCURSEL}) {}

void Win32ReportList::clear() {
    ListView_DeleteAllItems(control_);
}
int Win32ReportList::row_count() const {
    return ListView_GetItemCount(control_);
}
int Win32ReportList::insert_row() {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row_count();
    item.pszText = const_cast<wchar_t*>(L"");
    return static_cast<int>(
        ::SendMessageW(control_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}
std::string Win32ReportList::cell(int row, int column) const {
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
    return static_cast<int>(item.lParam);
}
void Win32ReportList::set_row_data(int row, int data) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = data;
    ::SendMessageW(control_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

namespace {

// Where the dialogs keep the folder of the last file chosen, one value each.
constexpr wchar_t kSettingsKey[] = L"Software\\Velgarin";

}  // namespace

Win32FileDialog::Win32FileDialog(HWND owner, std::string_view filter, std::wstring remembered_as)
    : owner_(owner),
      filter_(wide(std::string(filter)) + L'|'),
      remembered_as_(std::move(remembered_as)) {
    // "*.sav": what the save-as dialog adds to a name typed without it.
    extension_ = filter_.substr(filter_.rfind(L'.', filter_.size() - 1) + 1);
    extension_.pop_back();
    for (wchar_t& c : filter_) {
        if (c == L'|')
            c = L'\0';
    }
}

std::string Win32FileDialog::start_folder() const {
    std::vector<wchar_t> folder(MAX_PATH * 4, L'\0');
    auto size = static_cast<DWORD>(folder.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, remembered_as_.c_str(), RRF_RT_REG_SZ,
                       nullptr, folder.data(), &size) != ERROR_SUCCESS) {
        return "";
    }
    const DWORD attributes = ::GetFileAttributesW(folder.data());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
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
    std::string chosen = std::move(answer_);
    answer_.clear();
    if (chosen.empty()) {
        std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
        const std::wstring start = wide(suggested);
        std::copy_n(start.begin(), std::min(start.size(), file.size() - 1), file.begin());
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner_;
        dialog.lpstrFilter = filter_.c_str();
        dialog.lpstrFile = file.data();
        dialog.nMaxFile = static_cast<DWORD>(file.size());
        dialog.lpstrDefExt = extension_.c_str();
        const std::wstring start_in = wide(start_folder());
        dialog.lpstrInitialDir = start_in.empty() ? nullptr : start_in.c_str();
        // The program's current folder must not hold the save's folder (it could not be
        // renamed nor its USB stick removed).
        dialog.Flags = OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR |
                       (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
        if (!(saving ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog)))
            return false;
        chosen = narrow(file.data());
    }
    const std::wstring folder = path_from_utf8(chosen).parent_path().wstring();
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, remembered_as_.c_str(), REG_SZ,
                      folder.c_str(), static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    file_name_ = chosen;
    return true;
}

}  // namespace velgarin

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "window/controls.h"

namespace velgarin {

// The page logic's controls over the standard Windows controls. Item values are the items'
// data; texts cross as UTF-16.
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& text);
// A window's title or a control's caption or contents.
std::string window_text(HWND window);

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
    UINT reset, count, add, text_length, get_text, get_data, set_data, get_selection, set_selection;
};

template <class Interface>
class Win32Items : public Interface {
  public:
    Win32Items(HWND control, const ItemMessages& messages)
        : control_(control), messages_(messages) {}
    void clear() override;
    int count() const override;
    void append(const std::string& text, int value) override;
    std::string text(int index) const override;
    int value(int index) const override;
    int selected() const override;
    void select(int index) override;

  protected:
    LRESULT send(UINT message, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessageW(control_, message, w, l);
    }

  private:
    HWND control_;
    ItemMessages messages_;
};

class Win32ListBox final : public Win32Items<ListBox> {
  public:
    explicit Win32ListBox(HWND control);
    void set_text(int index, const std::string& text) override;
    void set_value(int index, int value) override;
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

// The open and save-as dialogs; a path handed in beforehand (command line, drop, self-test)
// answers the next one instead.
class Win32FileDialog final : public FileDialog {
  public:
    // `filter` as "存档文件（*.sav）|*.sav": the shown name, a bar, the pattern. The folder of
    // the last file chosen is kept in the user's registry under `remembered_as`.
    Win32FileDialog(HWND owner, std::string_view filter, std::wstring remembered_as);
    // Where the dialog opens: the folder of the last file chosen, or empty for the system's
    // choice.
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
    std::string answer_;
    std::string file_name_;
};

}  // namespace velgarin

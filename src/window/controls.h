#pragma once
// The few operations the page logic asks of a control, so that the Qt, Win32 and in-memory
// windows run the same logic over their own widgets.

#include <string>
#include <vector>

namespace velgarin {

// The few operations the page logic needs of the window's controls. The window adapts
// its widgets to these; the command line and the tests use the in-memory ones.

// An entry of a list or a drop-down: the text it shows and the id it stands for.
struct ListEntry {
    std::string text;
    int value;

    bool operator==(const ListEntry&) const = default;
};

class EditBox {
  public:
    virtual ~EditBox() = default;
    virtual std::string text() const = 0;
    virtual void set_text(const std::string& text) = 0;
    virtual void set_enabled(bool enabled) = 0;
};

class ListBox {
  public:
    virtual ~ListBox() = default;
    virtual void clear() = 0;
    virtual int count() const = 0;
    virtual void append(const std::string& text, int value) = 0;
    // Every entry at once, none selected, as clear() and an append() of each leave the list.
    // A toolkit that pays for each entry it is handed (a redraw, a scroll bar worked out
    // again) fills its control in one go instead.
    virtual void fill(const std::vector<ListEntry>& entries) {
        clear();
        for (const ListEntry& entry : entries)
            append(entry.text, entry.value);
    }
    virtual std::string text(int index) const = 0;
    virtual int value(int index) const = 0;
    virtual void set_text(int index, const std::string& text) = 0;
    virtual void set_value(int index, int value) = 0;
    virtual int selected() const = 0;  // -1 when nothing is selected
    virtual void select(int index) = 0;
    // The entry shown at the top, and scrolling so that an entry is there (as far as the
    // list scrolls): how far the user scrolled, kept across a refill.
    virtual int top_entry() const = 0;
    virtual void scroll_to_top(int index) = 0;
};

class ComboBox {
  public:
    virtual ~ComboBox() = default;
    virtual void clear() = 0;
    virtual int count() const = 0;
    virtual void append(const std::string& text, int value) = 0;
    // As ListBox::fill.
    virtual void fill(const std::vector<ListEntry>& entries) {
        clear();
        for (const ListEntry& entry : entries)
            append(entry.text, entry.value);
    }
    virtual std::string text(int index) const = 0;
    virtual int value(int index) const = 0;
    virtual int selected() const = 0;  // -1 when nothing is selected
    virtual void select(int index) = 0;
};

// A line the program writes for the user to read.
class Label {
  public:
    virtual ~Label() = default;
    virtual std::string text() const = 0;
    virtual void set_text(const std::string& text) = 0;
};

// A list of rows with text columns and one integer of data per row.
class ReportList {
  public:
    virtual ~ReportList() = default;
    virtual void clear() = 0;
    virtual int row_count() const = 0;
    virtual int insert_row() = 0;  // appends an empty row, returns its index
    virtual std::string cell(int row, int column) const = 0;
    virtual void set_cell(int row, int column, const std::string& text) = 0;
    virtual int row_data(int row) const = 0;
    virtual void set_row_data(int row, int data) = 0;
};

class FileDialog {
  public:
    virtual ~FileDialog() = default;
    // Shows the open dialog; false when the user cancelled.
    virtual bool show_open() = 0;
    // Shows the save-as dialog offering `suggested` as the name; false when the user cancelled.
    virtual bool show_save(const std::string& suggested) = 0;
    virtual std::string file_name() const = 0;
};

}  // namespace velgarin

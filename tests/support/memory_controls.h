/*
 * Implements the window's control interfaces on plain strings, integers and vectors, so a test can
 * read back at once what page code wrote. List boxes and drop-downs share one template for items
 * and selection; the list box adds scrolling and editing in place. Bad indexes are tolerated:
 * reads give an empty string or 0, writes do nothing, and selecting or scrolling falls back to a
 * default. The file dialog acts as cancelled until it is given an answer.
 */
#pragma once
// Controls held in memory, so that the page logic runs in tests without a toolkit.

#include <array>
#include <string>
#include <vector>

#include "window/controls.h"

namespace velgarin {

// Controls that live in memory, for tests of the pages without a toolkit.

class MemoryEditBox final : public EditBox {
  public:
    std::string text() const override { return text_; }
    void set_text(const std::string& text) override { text_ = text; }
    void set_enabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

  private:
    std::string text_;
    bool enabled_ = true;
};

// Compares as a whole, so a test can check text and value together.
struct ListItem {
    std::string text;
    int value;

    bool operator==(const ListItem&) const = default;
};

// The items and the selection that a list box and a drop-down both keep.
template <class Interface>
class MemoryItems : public Interface {
  public:
    void clear() override {
        items_.clear();
        // The old index would refer to items that are gone, so the selection returns to -1,
        // meaning none.
        selected_ = -1;
    }
    int count() const override { return static_cast<int>(items_.size()); }
    void append(const std::string& text, int value) override { items_.push_back({text, value}); }
    std::string text(int index) const override {
        return valid(index) ? items_[index].text : std::string();
    }
    // An index out of range gives 0, which a stored value may also be, so check the index first
    // where that matters.
    int value(int index) const override { return valid(index) ? items_[index].value : 0; }
    int selected() const override { return selected_; }
    // With three items, 0 to 2 are kept, while 3 or -1 clears the selection.
    void select(int index) override { selected_ = valid(index) ? index : -1; }

    const std::vector<ListItem>& items() const { return items_; }

  protected:
    bool valid(int index) const { return index >= 0 && index < count(); }
    std::vector<ListItem> items_;

  private:
    int selected_ = -1;
};

class MemoryListBox final : public MemoryItems<ListBox> {
  public:
    int top_entry() const override { return top_; }
    // An index past the end goes to 0, as does any index on an empty list.
    void scroll_to_top(int index) override { top_ = valid(index) ? index : 0; }
    void set_text(int index, const std::string& text) override {
        if (valid(index))
            items_[index].text = text;
    }
    void set_value(int index, int value) override {
        if (valid(index))
            items_[index].value = value;
    }

  private:
    int top_ = 0;
};

class MemoryLabel final : public Label {
  public:
    std::string text() const override { return text_; }
    void set_text(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

class MemoryComboBox final : public MemoryItems<ComboBox> {};

class MemoryReportList final : public ReportList {
  public:
    static constexpr int kColumns = 2;
    struct Row {
        std::array<std::string, kColumns> cells;
        int data = 0;
    };

    void clear() override { rows_.clear(); }
    int row_count() const override { return static_cast<int>(rows_.size()); }
    int insert_row() override {
        rows_.emplace_back();
        return row_count() - 1;
    }
    std::string cell(int row, int column) const override {
        return valid(row, column) ? rows_[row].cells[column] : std::string();
    }
    void set_cell(int row, int column, const std::string& text) override {
        if (valid(row, column))
            rows_[row].cells[column] = text;
    }
    // Column 0 always exists, so passing it leaves only the row to be checked.
    int row_data(int row) const override { return valid(row, 0) ? rows_[row].data : 0; }
    void set_row_data(int row, int data) override {
        if (valid(row, 0))
            rows_[row].data = data;
    }

    const std::vector<Row>& rows() const { return rows_; }

  private:
    bool valid(int row, int column) const {
        return row >= 0 && row < row_count() && column >= 0 && column < kColumns;
    }
    std::vector<Row> rows_;
};

// Answers the open or save-as dialog with a file chosen beforehand (or a cancel, when empty).
class ScriptedFileDialog final : public FileDialog {
  public:
    // The answer stays until replaced, so showing the dialog again gives the same one.
    void answer_with(std::string file_name) { answer_ = std::move(file_name); }
    bool show_open() override {
        // A cancel leaves file_name_ alone, so file_name() still gives the last accepted name.
        if (answer_.empty())
            return false;
        file_name_ = answer_;
        return true;
    }
    bool show_save(const std::string&) override { return show_open(); }
    std::string file_name() const override { return file_name_; }

  private:
    std::string answer_;
    std::string file_name_;
};

}  // namespace velgarin

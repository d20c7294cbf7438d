#pragma once
// The page logic's controls over Qt widgets, and the file dialogs tests answer without showing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>
#include <string_view>

#include "window/controls.h"

namespace velgarin {

// The program's own texts, UTF-8 views, as Qt's.
QString qt_text(std::string_view text);

// The page logic's controls over Qt widgets. Item values live in Qt::UserRole.

class QtEditBox final : public EditBox {
  public:
    explicit QtEditBox(QLineEdit* widget) : widget_(widget) {}
    std::string text() const override;
    void set_text(const std::string& text) override;
    void set_enabled(bool enabled) override;

  private:
    QLineEdit* widget_;
};

class QtListBox final : public ListBox {
  public:
    explicit QtListBox(QListWidget* widget) : widget_(widget) {}
    void clear() override;
    int count() const override;
    void append(const std::string& text, int value) override;
    std::string text(int index) const override;
    int value(int index) const override;
    void set_text(int index, const std::string& text) override;
    void set_value(int index, int value) override;
    int selected() const override;
    void select(int index) override;
    int top_entry() const override;
    void scroll_to_top(int index) override;

  private:
    QListWidget* widget_;
};

class QtLabel final : public Label {
  public:
    explicit QtLabel(QLabel* widget) : widget_(widget) {}
    std::string text() const override;
    void set_text(const std::string& text) override;

  private:
    QLabel* widget_;
};

class QtComboBox final : public ComboBox {
  public:
    explicit QtComboBox(QComboBox* widget) : widget_(widget) {}
    void clear() override;
    int count() const override;
    void append(const std::string& text, int value) override;
    std::string text(int index) const override;
    int value(int index) const override;
    int selected() const override;
    void select(int index) override;

  private:
    QComboBox* widget_;
};

class QtReportList final : public ReportList {
  public:
    explicit QtReportList(QTreeWidget* widget) : widget_(widget) {}
    void clear() override;
    int row_count() const override;
    int insert_row() override;
    std::string cell(int row, int column) const override;
    void set_cell(int row, int column, const std::string& text) override;
    int row_data(int row) const override;
    void set_row_data(int row, int data) override;

  private:
    QTreeWidget* widget_;
};

// The open dialog; a path handed in beforehand (command line, drop, tests) answers it
// without showing it.
class QtFileDialog final : public FileDialog {
  public:
    // `filter` as "存档文件（*.sav）|*.sav": the shown name, a bar, the pattern. The folder of
    // the last file chosen is kept in the settings under `remembered_as`. `start_in`, when
    // given, names the folder the dialog opens in first (a general's file beside the save).
    QtFileDialog(QWidget* parent, std::string_view filter, QString remembered_as,
                 std::function<QString()> start_in = {});
    // Where the dialog opens: the folder `start_in` names, else the folder of the last file
    // chosen, else the home folder; only a folder that exists.
    QString start_folder() const;
    // The next dialog is answered with `path` instead of being shown.
    void answer_with(const QString& path) { answer_ = path; }
    bool show_open() override;
    bool show_save(const std::string& suggested) override;
    std::string file_name() const override { return file_name_; }

  private:
    bool take(QString chosen);

    QWidget* parent_;
    QString filter_;
    QString remembered_as_;
    std::function<QString()> start_in_;
    QString answer_;
    std::string file_name_;
};

}  // namespace velgarin

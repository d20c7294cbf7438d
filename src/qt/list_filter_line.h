#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QObject>

namespace velgarin {

// The filter line of a long list: Ctrl+F or a printable key in the list shows it over the
// list's lower edge, and the list keeps the entries whose name, id or pinyin match what is
// typed; Escape clears it. Entries are only hidden, never taken out, so every index the
// page logic holds, and the selection, stay as they were. On a drop-down the line sits in
// its open list, and typing on the closed box opens it.
class ListFilterLine : public QObject {
  public:
    // The entries' names are their text, their ids their Qt::UserRole data.
    explicit ListFilterLine(QListView* list);
    explicit ListFilterLine(QComboBox* box);

    QLineEdit* line() const { return line_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch_model();
    bool list_key(QKeyEvent* key);
    bool line_key(QKeyEvent* key);
    void start(const QString& typed);
    void apply();
    void clear();
    void place_line();
    // The kept rows next to the current one (`step` 1 or -1), or the first kept row.
    int kept_row(int from, int step) const;
    void choose(int row);

    QListView* list_;
    QComboBox* box_ = nullptr;
    QLineEdit* line_;
};

}  // namespace velgarin

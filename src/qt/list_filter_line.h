#pragma once
// The filter line a long Qt list or drop-down shows at its lower edge, hiding entries only, so
// that every index the page logic holds stays as it was.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QObject>

#include "window/window_roles.h"

namespace velgarin {

// A list that can make room at its lower edge, so that its filter line covers no entry.
class LowerEdgeRoom {
  public:
    virtual ~LowerEdgeRoom() = default;
    virtual void reserve_lower_edge(int height) = 0;
};

class RoomyList final : public QListWidget, public LowerEdgeRoom {
  public:
    using QListWidget::QListWidget;
    void reserve_lower_edge(int height) override { setViewportMargins(0, 0, 0, height); }
};

class RoomyDropDownList final : public QListView, public LowerEdgeRoom {
  public:
    using QListView::QListView;
    void reserve_lower_edge(int height) override { setViewportMargins(0, 0, 0, height); }
};

// The filter line of a long list: Ctrl+F or a printable key in the list shows it at the
// list's lower edge, and the list keeps the entries whose name, id or pinyin match what is
// typed; Escape clears it. Entries are only hidden, never taken out, so every index the
// page logic holds stays as it was. On a drop-down the line sits in its open list, and
// typing on the closed box opens it.
class ListFilterLine : public QObject {
  public:
    // The entries' names are their text, their ids their Qt::UserRole data.
    ListFilterLine(RoomyList* list, roles::HiddenSelection hidden);
    explicit ListFilterLine(QComboBox* box);

    // The line hidden and the whole list shown again.
    void clear();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ListFilterLine(QListView* list, LowerEdgeRoom* room, roles::HiddenSelection hidden);
    ListFilterLine(QComboBox* box, RoomyDropDownList* view);
    bool list_key(QKeyEvent* key);
    bool line_key(QKeyEvent* key);
    void start(const QString& typed);
    void apply();
    void apply_later();
    void place_line();
    // The next kept row after `from` in the direction of `step` (1 or -1); -1 when none.
    int kept_row(int from, int step) const;
    void choose(int row);

    QListView* list_;
    LowerEdgeRoom* room_;
    roles::HiddenSelection hidden_;
    QComboBox* box_ = nullptr;
    QLineEdit* line_;
    QLabel* no_match_;        // over the entries while the text matches none
    int only_in_sight_ = -1;  // the shown general's row, shown though the text misses him
    bool apply_pending_ = false;
};

}  // namespace velgarin

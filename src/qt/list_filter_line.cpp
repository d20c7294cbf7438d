// The filter line's keys, its place under the entries, and a kept entry chosen as a click on it
// would choose it.
#include "qt/list_filter_line.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "qt/qt_controls.h"
#include "window/list_filter.h"
#include "window/window_layout.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

bool printable(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint() && text.front() != ' ' &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The drop-down's list made one that can make room for the line.
RoomyDropDownList* roomy_view_of(QComboBox* box) {
    auto* view = new RoomyDropDownList;
    box->setView(view);
    return view;
}

}  // namespace

ListFilterLine::ListFilterLine(QListView* list, LowerEdgeRoom* room, roles::HiddenSelection hidden)
    : QObject(list),
      list_(list),
      room_(room),
      hidden_(hidden),
      line_(new QLineEdit(list)),
      no_match_(new QLabel(qt_text(layout::kNoMatch), list->viewport())) {
    line_->setObjectName(list->objectName() + "_筛选");
    // The whole hint: the line elides what its width cannot show, and the tip shows it all.
    const QString hint = qt_text(render(window_text("filter.hint"), {}, kWindowLanguage));
    line_->setPlaceholderText(hint);
    line_->setToolTip(hint);
    line_->hide();
    no_match_->setObjectName(list->objectName() + "_无匹配");
    no_match_->setAlignment(Qt::AlignCenter);
    no_match_->setEnabled(false);  // drawn greyed, as a note rather than an entry
    no_match_->setAttribute(Qt::WA_TransparentForMouseEvents);
    no_match_->hide();
    list_->installEventFilter(this);
    line_->installEventFilter(this);
    connect(line_, &QLineEdit::textChanged, this, [this] { apply(); });
    // A list filled again (a reload) keeps to the text still in the line, once it is full.
    connect(list_->model(), &QAbstractItemModel::rowsInserted, this, [this] { apply_later(); });
    connect(list_->model(), &QAbstractItemModel::modelReset, this, [this] { apply_later(); });
}

ListFilterLine::ListFilterLine(RoomyList* list, roles::HiddenSelection hidden)
    : ListFilterLine(list, list, hidden) {
    QWidget::setTabOrder(list, line_);  // Tab goes on from the line as from its list
}

ListFilterLine::ListFilterLine(QComboBox* box) : ListFilterLine(box, roomy_view_of(box)) {}

ListFilterLine::ListFilterLine(QComboBox* box, RoomyDropDownList* view)
    : ListFilterLine(view, view, roles::HiddenSelection::moves_to_first_kept) {
    box_ = box;
    line_->setObjectName(box->objectName() + "_筛选");
    box_->installEventFilter(this);
}

bool ListFilterLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::Hide && box_) {
        clear();  // the drop-down closed: its whole list is back for the next time
        return false;
    }
    if (watched == list_ && event->type() == QEvent::Resize && !line_->isHidden())
        place_line();
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return watched == line_ ? line_key(key) : list_key(key);
}

bool ListFilterLine::list_key(QKeyEvent* key) {
    if (box_ && box_->count() == 0)
        return false;
    if (key->matches(QKeySequence::Find) || printable(key)) {
        start(key->matches(QKeySequence::Find) ? QString() : key->text());
        return true;
    }
    if (key->key() == Qt::Key_Escape && !line_->isHidden()) {
        clear();
        return true;
    }
    return false;
}

bool ListFilterLine::line_key(QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Escape:
            clear();
            list_->setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int row =
                kept_row(list_->currentIndex().row(), key->key() == Qt::Key_Up ? -1 : 1);
            if (row >= 0)
                list_->setCurrentIndex(list_->model()->index(row, 0));
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The highlighted entry when it matches; the general kept in sight only because
            // he is shown gives way to the first match.
            const int current = list_->currentIndex().row();
            const bool matches =
                current >= 0 && !list_->isRowHidden(current) && current != only_in_sight_;
            choose(matches ? current : kept_row(-1, 1));
            return true;
        }
        case Qt::Key_Tab: {
            if (key->modifiers() & Qt::ControlModifier)
                return false;
            // On from the line as from its list, the line closed: Tab after the list goes
            // past the hidden line to the next control.
            clear();
            list_->setFocus();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(list_, &tab);
            return true;
        }
        default:
            return false;
    }
}

void ListFilterLine::start(const QString& typed) {
    if (box_ && !list_->isVisible())
        box_->showPopup();
    if (box_ && !list_->isVisible())
        return;  // an empty drop-down opens no list
    if (line_->isHidden()) {
        line_->clear();
        place_line();
        line_->show();
        line_->raise();
    }
    line_->setFocus();
    line_->insert(typed);
}

void ListFilterLine::apply() {
    const std::string typed = !line_->isHidden() ? line_->text().toStdString() : std::string();
    const QAbstractItemModel* model = list_->model();
    const int current = list_->currentIndex().row();
    const int in_sight = hidden_ == roles::HiddenSelection::kept_in_sight ? current : -1;
    only_in_sight_ = -1;
    int matches = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const bool keeps = filter_keeps(typed, index.data().toString().toStdString(),
                                        index.data(Qt::UserRole).toLongLong());
        matches += keeps ? 1 : 0;
        list_->setRowHidden(row, !keeps && row != in_sight);
        if (row == in_sight && !keeps)
            only_in_sight_ = row;
    }
    if (hidden_ == roles::HiddenSelection::moves_to_first_kept && current >= 0 &&
        list_->isRowHidden(current)) {
        const int first = kept_row(-1, 1);
        list_->setCurrentIndex(first >= 0 ? model->index(first, 0) : QModelIndex());
    }
    if (in_sight >= 0)
        list_->scrollTo(model->index(in_sight, 0));
    no_match_->setGeometry(list_->viewport()->rect());
    no_match_->setVisible(!line_->isHidden() && matches == 0 && model->rowCount() > 0);
}

// Rows come in one at a time as a list is filled: the filter runs once it is full.
void ListFilterLine::apply_later() {
    if (line_->isHidden() || apply_pending_)
        return;
    apply_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            apply_pending_ = false;
            apply();
        },
        Qt::QueuedConnection);
}

void ListFilterLine::clear() {
    if (line_->isHidden())
        return;
    line_->hide();
    no_match_->hide();
    room_->reserve_lower_edge(0);
    line_->clear();
    list_->scrollTo(list_->currentIndex());
}

// Under the entries, above a horizontal scroll bar, beside a vertical one.
void ListFilterLine::place_line() {
    const int height = line_->sizeHint().height();
    room_->reserve_lower_edge(height);
    const QRect entries = list_->viewport()->geometry();
    line_->setGeometry(entries.left(), entries.bottom() + 1, entries.width(), height);
}

int ListFilterLine::kept_row(int from, int step) const {
    const int rows = list_->model()->rowCount();
    for (int row = from + step; row >= 0 && row < rows; row += step) {
        if (!list_->isRowHidden(row) && row != only_in_sight_)
            return row;
    }
    return -1;
}

// As a click on the entry would: a list selects it, a drop-down takes it and closes.
void ListFilterLine::choose(int row) {
    if (row < 0)
        return;
    if (!box_) {
        list_->setCurrentIndex(list_->model()->index(row, 0));
        // Taken: the line closes, and Tab goes on from the list to the next control.
        clear();
        list_->setFocus();
        return;
    }
    box_->hidePopup();
    box_->setCurrentIndex(row);
    Q_EMIT box_->activated(row);
}

}  // namespace velgarin

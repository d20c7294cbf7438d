// Wiring the Qt window: adapters for the page logic, events to the controller, the generals'
// menu, filters and tips, the message strip, drops and closing.
#include "qt/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "qt/window_placement.h"
#include "window/entry_names.h"
#include "window/weapons/weapon_stock.h"
#include "window/window_actions.h"
#include "window/window_growth.h"
#include "window/window_layout.h"
#include "window/window_messages.h"
#include "window/window_roles.h"
#include "window/window_texts.h"

namespace velgarin {

namespace {

// A question's button in the window's words, from the message table both windows share.
QString caption(const MessageText& text) {
    return QString::fromStdString(render(text, {}, kWindowLanguage));
}

// A key pressed on a widget, without modifiers, runs `run` instead of the widget's own use.
class KeyRuns final : public QObject {
  public:
    KeyRuns(QWidget* widget, int key, std::function<void()> run)
        : QObject(widget), key_(key), run_(std::move(run)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() != key_ || press->modifiers() != Qt::NoModifier)
            return false;
        run_();
        return true;
    }

  private:
    int key_;
    std::function<void()> run_;
};

// A box takes every Ctrl+Z for itself, with or without typing to undo: one with none leaves
// it, ignored, to the window's shortcut.
class UndoLeftToTheWindow final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* box = qobject_cast<QLineEdit*>(watched);
        if (event->type() != QEvent::ShortcutOverride || !box || box->isUndoAvailable() ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo))
            return false;
        event->ignore();
        return true;
    }
};

}  // namespace

MainWindow::MainWindow(CatalogueSource catalogue) : controller_(std::move(catalogue), *this) {
    setWindowTitle(qt_text(layout::kTitle));
    setAcceptDrops(true);
    // Where the screen holds less than the layout (a small screen, a large scale), the
    // controls keep their places and sizes and the window scrolls them.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("窗口_滚动区");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    canvas_ = new QWidget;
    canvas_->setMinimumSize(layout::kClientWidth, layout::kClientHeight);
    canvas_->resize(canvas_->minimumSize());
    scroll->setWidget(canvas_);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(QMargins());
    fill->addWidget(scroll);
    setMinimumSize(layout::kClientWidth, layout::kClientHeight);
    resize(layout::kClientWidth, layout::kClientHeight);
    built_ = build_window(canvas_);
    status_ = new QLabel(canvas_);
    status_->setObjectName("状态_标签");
    status_->setTextFormat(Qt::PlainText);  // a file name is shown as it is, tags and all
    place_status();
    canvas_->installEventFilter(this);  // its resizes lay the controls out again
    // A click, or Enter once Tab has reached it, shows every line of what the strip cut.
    status_->installEventFilter(this);
    make_adapters();
    control<QPlainTextEdit>(layout::ControlId::help_text)
        ->setPlainText(QString::fromStdString(help_page_text()));
    controller_.attach(controls_);
    wire_events();
    ask_ = [this](const QString& question) {
        // The window speaks Chinese whatever the system's language; its questions do too.
        QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::NoButton,
                        this);
        QPushButton* yes =
            box.addButton(caption(window_text("question.yes")), QMessageBox::YesRole);
        box.setEscapeButton(
            box.addButton(caption(window_text("question.no")), QMessageBox::NoRole));
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes;
    };
    ask_unsaved_ = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::NoButton,
                        this);
        QPushButton* save =
            box.addButton(caption(window_text("question.save")), QMessageBox::AcceptRole);
        QPushButton* discard =
            box.addButton(caption(window_text("question.discard")), QMessageBox::DestructiveRole);
        box.setEscapeButton(
            box.addButton(caption(window_text("question.cancel")), QMessageBox::RejectRole));
        box.setDefaultButton(save);
        box.exec();
        if (box.clickedButton() == save)
            return UnsavedChoice::save;
        return box.clickedButton() == discard ? UnsavedChoice::discard : UnsavedChoice::cancel;
    };
}

MainWindow::~MainWindow() {
    controller_.stop();
}

template <class Widget>
Widget* MainWindow::control(layout::ControlId id) const {
    return qobject_cast<Widget*>(built_[id]);
}

void MainWindow::make_adapters() {
    for (const roles::EditRole& role : roles::kEdits) {
        edits_.push_back(std::make_unique<QtEditBox>(control<QLineEdit>(role.control)));
        controls_.*role.role = edits_.back().get();
    }
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        edits_.push_back(std::make_unique<QtEditBox>(control<QLineEdit>(roles::kBonusBoxes[a])));
        controls_.bonuses[a] = edits_.back().get();
    }
    for (const roles::ListRole& role : roles::kLists) {
        lists_.push_back(std::make_unique<QtListBox>(control<QListWidget>(role.control)));
        controls_.*role.role = lists_.back().get();
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        combos_.push_back(
            std::make_unique<QtComboBox>(control<QComboBox>(roles::kEquipmentBoxes[e])));
        controls_.equipment[e] = combos_.back().get();
    }
    shown_general_name_ =
        std::make_unique<QtLabel>(control<QLabel>(layout::ControlId::shown_general_label));
    controls_.shown_general_name = shown_general_name_.get();
    report_ = std::make_unique<QtReportList>(control<QTreeWidget>(roles::kWeaponStock));
    controls_.weapon_stock = report_.get();
    dialog_ = std::make_unique<QtFileDialog>(this, layout::kOpenFilter, "folders/saves");
    controls_.open_dialog = dialog_.get();
    // A general's build goes beside the save it came from, and comes from there.
    general_dialog_ = std::make_unique<QtFileDialog>(
        this, layout::kGeneralFileFilter, "folders/generals", [this] {
            const std::string& save = controller_.state().chosen_file;
            return save.empty() ? QString()
                                : QFileInfo(QString::fromStdString(save)).absolutePath();
        });
    controls_.general_file_dialog = general_dialog_.get();
    // No validator on the number boxes: one would refuse a key or a paste without a word,
    // where their rule says in the message line what it took and what it could not.
    fill_weapon_pool(*controls_.weapon_pool);
}

void MainWindow::wire_events() {
    connect(control<QPushButton>(layout::ControlId::open_button), &QPushButton::clicked, this,
            [this] { controller_.open_clicked(); });
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            [this] { controller_.undo(); });
    // The page keys of every tabbed dialog; the page changes as a click on its tab changes it.
    const std::pair<QKeySequence, int> page_keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : page_keys) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            built_.tab_bar->setCurrentIndex(
                actions::next_page(built_.tab_bar->currentIndex(), step));
        });
    }
    wire_general_menu();
    wire_filters_and_tips();
    // Ctrl+Z undoes a box's own typing while it holds some, else the window's last save.
    auto* undo_keys = new UndoLeftToTheWindow(this);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(undo_keys);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this), &QShortcut::activated, this,
            [this] { open_history(); });
    // The save path box is disabled, so a right click on it reaches the bar that holds it.
    control<QWidget>(layout::ControlId::bottom_bar)->installEventFilter(this);
    QAction* history = path_menu_.addAction(qt_text(layout::kHistoryCaption));
    history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(history, &QAction::triggered, this, [this] { open_history(); });
    // Delete, or the list's own menu (a right click selects the entry first). The key is the
    // list's own, taken as it reaches the list: a shortcut would also need the window to be
    // the active one, which it is not for a moment after a menu closes.
    for (const actions::ListRemoval& removal : actions::removals()) {
        auto* list = control<QListWidget>(removal.list);
        auto* action = new QAction(qt_text(removal.caption), list);
        list->addAction(action);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(action, &QAction::triggered, this,
                [this, &removal] { controller_.removal(removal); });
        new KeyRuns(list, Qt::Key_Delete, [this, &removal] { controller_.removal(removal); });
    }
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        watch(controller_.state().chosen_file);
        controller_.file_changed();
    });
    connect(built_.tab_bar, &QTabBar::currentChanged, this, [this] { controller_.page_chosen(); });
    // A mouse press makes an entry current before it selects it: the selection, not the
    // current row, says which general the user points at.
    connect(control<QListWidget>(layout::ControlId::generals_list),
            &QListWidget::itemSelectionChanged, this, [this] { controller_.general_selected(); });
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        connect(control<QComboBox>(roles::kEquipmentBoxes[e]), &QComboBox::activated, this,
                [this, e] { controller_.equipment_chosen(e); });
    }
    for (const actions::EditRule& rule : actions::edit_rules()) {
        connect(control<QLineEdit>(rule.control), &QLineEdit::textEdited, this,
                [this, &rule] { controller_.text_edited(rule); });
    }
    for (const actions::Command& command : actions::commands()) {
        auto run = [this, &command] { controller_.command(command); };
        if (command.double_click) {
            connect(control<QListWidget>(command.control), &QListWidget::itemDoubleClicked, this,
                    run);
        } else {
            connect(control<QPushButton>(command.control), &QPushButton::clicked, this, run);
        }
    }
}

// The list's own context-menu events, by the mouse on its viewport or by the keyboard on
// the list, both come here: a right click acts on the general under the pointer, the keys on
// the selected one.
void MainWindow::wire_general_menu() {
    for (const actions::MenuEntry& entry : actions::general_menu()) {
        QAction* action = general_menu_.addAction(qt_text(entry.caption));
        connect(action, &QAction::triggered, this,
                [this, &entry] { controller_.menu_chosen(entry); });
    }
    auto* generals = control<QListWidget>(layout::ControlId::generals_list);
    generals->installEventFilter(this);
    generals->viewport()->installEventFilter(this);
    auto* shift_f10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), generals, nullptr,
                                    nullptr, Qt::WidgetShortcut);
    connect(shift_f10, &QShortcut::activated, this, [this] { popup_general_menu(std::nullopt); });
}

void MainWindow::wire_filters_and_tips() {
    for (const roles::FilteredList& filtered : roles::kFilteredLists) {
        filters_.push_back(
            new ListFilterLine(dynamic_cast<RoomyList*>(built_[filtered.list]), filtered.hidden));
    }
    auto* generals = control<QListWidget>(layout::ControlId::generals_list);
    tips_[generals->viewport()] = [this, generals](QPoint at) {
        const QModelIndex entry = generals->indexAt(at);
        return entry.isValid()
                   ? general_tip(controller_.state().pages, static_cast<std::size_t>(entry.row()))
                   : std::string();
    };
    for (std::size_t kind = 0; kind < kEquipmentKinds; ++kind) {
        auto* box = control<QComboBox>(roles::kEquipmentBoxes[kind]);
        filters_.push_back(new ListFilterLine(box));
        tips_[box] = [box, kind](QPoint) {
            return box->currentIndex() < 0 ? std::string()
                                           : equipment_tip(kind, box->currentData().toLongLong());
        };
        QAbstractItemView* view = box->view();
        tips_[view->viewport()] = [view, kind](QPoint at) {
            const QModelIndex entry = view->indexAt(at);
            return entry.isValid() ? equipment_tip(kind, entry.data(Qt::UserRole).toLongLong())
                                   : std::string();
        };
    }
    // A skill of the pool tells its id; a general of a pool his actor id, and his values
    // when the save holds him.
    for (const layout::ControlId id :
         {layout::ControlId::skill_pool_list, layout::ControlId::team_pool_list,
          layout::ControlId::office_pool_list}) {
        auto* pool = control<QListWidget>(id);
        const bool skills = id == layout::ControlId::skill_pool_list;
        tips_[pool->viewport()] = [this, pool, skills](QPoint at) {
            const QModelIndex entry = pool->indexAt(at);
            if (!entry.isValid())
                return std::string();
            const long long value = entry.data(Qt::UserRole).toLongLong();
            return skills ? id_tip(value) : pool_general_tip(controller_.state(), value);
        };
    }
    for (auto& [watched, tip] : tips_)
        watched->installEventFilter(this);
    for (const layout::ControlId id : roles::kNumberBoxes)
        control<QLineEdit>(id)->setToolTip(QString::fromStdString(number_box_tip(id)));
}

void MainWindow::open_history() {
    delete history_;
    history_ = new HistoryDialog(controller_, this);
    history_->open();
}

void MainWindow::popup_general_menu(std::optional<QPoint> pointer) {
    auto* generals = control<QListWidget>(layout::ControlId::generals_list);
    if (pointer) {
        if (QListWidgetItem* item = generals->itemAt(generals->viewport()->mapFromGlobal(*pointer)))
            generals->setCurrentItem(item);
        general_menu_.popup(*pointer);
        return;
    }
    const QRect item = generals->visualItemRect(generals->currentItem());
    general_menu_.popup(
        generals->viewport()->mapToGlobal(item.isValid() ? item.center() : QPoint()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_ && event->type() == QEvent::Resize) {
        place_controls(built_, canvas_->size());
        place_status();
        return false;
    }
    if (event->type() == QEvent::ToolTip && tips_.contains(watched)) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = tips_[watched](help->pos());
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip),
                               static_cast<QWidget*>(watched));
        return true;
    }
    if (watched == status_) {
        const bool clicked = event->type() == QEvent::MouseButtonRelease;
        const bool keyed = event->type() == QEvent::KeyPress &&
                           QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}.contains(
                               static_cast<QKeyEvent*>(event)->key());
        if ((clicked || keyed) && !status_whole_.isEmpty()) {
            show_status_details();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    const auto* menu_event = static_cast<QContextMenuEvent*>(event);
    if (watched == control<QWidget>(layout::ControlId::bottom_bar)) {
        if (!control<QWidget>(layout::ControlId::save_path_edit)
                 ->geometry()
                 .contains(menu_event->pos()))
            return QWidget::eventFilter(watched, event);
        path_menu_.popup(menu_event->globalPos());
        return true;
    }
    popup_general_menu(menu_event->reason() == QContextMenuEvent::Mouse
                           ? std::optional<QPoint>(menu_event->globalPos())
                           : std::nullopt);
    return true;
}

void MainWindow::open_path(const QString& path) {
    dialog_->answer_with(path);
    controller_.open_clicked();
}

void open_named_on_command_line(MainWindow& window, const QStringList& arguments) {
    if (arguments.size() > 1)
        window.open_path(arguments.at(1));
}

void MainWindow::show_status(const std::string& line, const std::string& whole) {
    status_line_ = QString::fromStdString(line);
    fit_status_line();
    status_whole_ = QString::fromStdString(whole);
    // Tab reaches the strip, after the bottom bar, only while it has something to show.
    status_->setFocusPolicy(status_whole_.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    status_->setToolTip(status_whole_.isEmpty()
                            ? QString()
                            : status_whole_.section('\n', 0, 9) +
                                  (status_whole_.count('\n') > 9 ? "\n…（单击查看全部）" : ""));
}

void MainWindow::place_status() {
    const int extra_width = canvas_->width() - layout::kClientWidth;
    const int extra_height = canvas_->height() - layout::kClientHeight;
    const auto [left, top, width, height] =
        layout::grown(layout::kMessageLine, layout::kMessageLineGrowth, extra_width, extra_height);
    status_->setGeometry(left, top, width, height);
    fit_status_line();
}

void MainWindow::fit_status_line() {
    // Cut at the strip's end only when the line, its path already shortened, still overflows.
    status_->setText(
        status_->fontMetrics().elidedText(status_line_, Qt::ElideRight, status_->width()));
}

void MainWindow::show_status_details() {
    delete details_;
    auto* dialog = new QDialog(this);
    details_ = dialog;
    dialog->setObjectName("状态全文_对话框");
    dialog->setWindowTitle(windowTitle());
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QPlainTextEdit(status_whole_, dialog);
    text->setReadOnly(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton("关闭", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->resize(520, 360);
    dialog->open();
}

bool MainWindow::ask(const std::string& question) {
    return ask_(QString::fromStdString(question));
}

UnsavedChoice MainWindow::ask_unsaved(const std::string& question) {
    return ask_unsaved_(QString::fromStdString(question));
}

void MainWindow::mark_unsaved(std::size_t page, bool unsaved) {
    const layout::ControlId button = roles::kPageSaveButtons[page];
    const std::string caption = std::string(layout::control(button).text) +
                                (unsaved ? std::string(roles::kUnsavedMark) : "");
    control<QPushButton>(button)->setText(QString::fromStdString(caption));
}

void MainWindow::post_to_window(std::function<void()> task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void MainWindow::watch(const std::string& file) {
    const QString path = QString::fromStdString(file);
    // Watched afresh every time: a save replaced by renaming another file over it is a new
    // file, and the old one may live on as a version in the history (a second name of it),
    // where a watch that still holds it would see nothing more of the save.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!path.isEmpty())
        watcher_.addPath(path);
}

void MainWindow::quietly(const std::function<void()>& fill) {
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QWidget* widget : std::as_const(built_.controls))
        quiet.push_back(std::make_unique<QSignalBlocker>(widget));
    fill();
}

void MainWindow::file_read() {
    if (history_ && history_->isVisible())
        history_->fill();
}

void MainWindow::enable(layout::ControlId id, bool enabled) {
    built_[id]->setEnabled(enabled);
}

void MainWindow::clear_filters() {
    for (ListFilterLine* filter : filters_)
        filter->clear();
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        place_on_screen(*this);
    }
    QWidget::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!controller_.may_close()) {
        event->ignore();
        return;
    }
    controller_.stop();
    remember_place(*this);
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    open_path(urls.front().toLocalFile());
}

}  // namespace velgarin

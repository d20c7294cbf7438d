// Each control operation as its Qt widget does it, item values kept in Qt::UserRole.
#include "qt/qt_controls.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <utility>

namespace velgarin {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}
std::string plain(const QString& text) {
    return text.toStdString();
}

// Turns "name|pattern" into the "name (pattern)" form Qt expects: "存档文件（*.sav）|*.sav" becomes
// "存档文件（*.sav） (*.sav)". Without a bar, value(1) yields an empty pattern rather than reading past
// the list.
QString dialog_filter(std::string_view filter) {
    const QStringList parts = qt_text(filter).split('|');
    return parts.value(0) + " (" + parts.value(1) + ")";
}

}  // namespace

// The length is passed along because a view need not end in a null byte.
QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string QtEditBox::text() const {
    return plain(widget_->text());
}
void QtEditBox::set_text(const std::string& text) {
    // setText emits textChanged but not textEdited, and it drops the box's undo history.
    widget_->setText(qt(text));
}
void QtEditBox::set_enabled(bool enabled) {
    widget_->setEnabled(enabled);
}

void QtListBox::clear() {
    widget_->clear();
}
int QtListBox::count() const {
    return widget_->count();
}
void QtListBox::append(const std::string& text, int value) {
    // Giving the list as parent both appends the item and hands over its ownership.
    auto* item = new QListWidgetItem(qt(text), widget_);
    item->setData(Qt::UserRole, value);
}
std::string QtListBox::text(int index) const {
    const auto* item = widget_->item(index);
    return item ? plain(item->text()) : std::string();
}
int QtListBox::value(int index) const {
    const auto* item = widget_->item(index);
    // A row outside the list answers 0, which a caller can't tell from a stored 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}
void QtListBox::set_text(int index, const std::string& text) {
    if (auto* item = widget_->item(index))
        item->setText(qt(text));
}
void QtListBox::set_value(int index, int value) {
    if (auto* item = widget_->item(index))
        item->setData(Qt::UserRole, value);
}
int QtListBox::selected() const {
    const auto* item = widget_->currentItem();
    // Qt can keep a current item that is no longer selected, so both are checked before a row is
    // reported; otherwise the answer is -1.
    return item && item->isSelected() ? widget_->row(item) : -1;
}
void QtListBox::select(int index) {
    // Any index outside the list, such as -1, means no selection.
    if (index < 0 || index >= widget_->count()) {
        widget_->setCurrentRow(-1);
        widget_->clearSelection();
        return;
    }
    widget_->setCurrentRow(index);
}

int QtListBox::top_entry() const {
    // Asks which row lies just inside the viewport's top left corner. An empty list has none there
    // and answers 0.
    const QModelIndex top = widget_->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}
void QtListBox::scroll_to_top(int index) {
    // Near the end of the list the scroll range stops first, so the entry may stay below the top.
    if (QListWidgetItem* item = widget_->item(index))
        widget_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

std::string QtLabel::text() const {
    return plain(widget_->text());
}
void QtLabel::set_text(const std::string& text) {
    widget_->setText(qt(text));
}

void QtComboBox::clear() {
    widget_->clear();
}
int QtComboBox::count() const {
    return widget_->count();
}
void QtComboBox::append(const std::string& text, int value) {
    // addItem stores the value under Qt::UserRole, the role itemData reads by default.
    widget_->addItem(qt(text), value);
}
std::string QtComboBox::text(int index) const {
    return plain(widget_->itemText(index));
}
int QtComboBox::value(int index) const {
    return widget_->itemData(index).toInt();
}
int QtComboBox::selected() const {
    // Answers -1 while no entry is current.
    return widget_->currentIndex();
}
void QtComboBox::select(int index) {
    widget_->setCurrentIndex(index);
}

void QtReportList::clear() {
    widget_->clear();
}
int QtReportList::row_count() const {
    return widget_->topLevelItemCount();
}
int QtReportList::insert_row() {
    widget_->addTopLevelItem(new QTreeWidgetItem());
    // The new row went in last, so its index is the count less one: 0 for the first.
    return widget_->topLevelItemCount() - 1;
}
std::string QtReportList::cell(int row, int column) const {
    const auto* item = widget_->topLevelItem(row);
    return item ? plain(item->text(column)) : std::string();
}
void QtReportList::set_cell(int row, int column, const std::string& text) {
    if (auto* item = widget_->topLevelItem(row))
        item->setText(column, qt(text));
}
int QtReportList::row_data(int row) const {
    const auto* item = widget_->topLevelItem(row);
    // The row's number sits on column 0, apart from the cell texts.
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}
void QtReportList::set_row_data(int row, int data) {
    if (auto* item = widget_->topLevelItem(row))
        item->setData(0, Qt::UserRole, data);
}

QtFileDialog::QtFileDialog(QWidget* parent, std::string_view filter, QString remembered_as,
                           std::function<QString()> start_in)
    : parent_(parent),
      filter_(dialog_filter(filter)),
      remembered_as_(std::move(remembered_as)),
      start_in_(std::move(start_in)) {}

QString QtFileDialog::start_folder() const {
    // An empty std::function would throw if called, and QDir of an empty path means the current
    // directory, so both are ruled out first.
    if (const QString first = start_in_ ? start_in_() : QString();
        !first.isEmpty() && QDir(first).exists())
        return first;
    const QString last = QSettings().value(remembered_as_).toString();
    return !last.isEmpty() && QDir(last).exists() ? last : QDir::homePath();
}

bool QtFileDialog::show_open() {
    if (answer_.isEmpty()) {
        return take(QFileDialog::getOpenFileName(parent_, QString(), start_folder(), filter_,
                                                 nullptr, QFileDialog::HideNameFilterDetails));
    }
    // Taking the answer empties it, so it serves one dialog and the next is shown again.
    return take(std::exchange(answer_, QString()));
}

bool QtFileDialog::show_save(const std::string& suggested) {
    if (answer_.isEmpty()) {
        // The suggested name is joined to the start folder, so "a.sav" in "/home/u" is offered as
        // "/home/u/a.sav".
        return take(QFileDialog::getSaveFileName(
            parent_, QString(), QDir(start_folder()).filePath(qt(suggested)), filter_, nullptr,
            QFileDialog::HideNameFilterDetails));
    }
    return take(std::exchange(answer_, QString()));
}

bool QtFileDialog::take(QString chosen) {
    // A cancelled dialog returns an empty path; the earlier file name and remembered folder then
    // stay as they were.
    if (chosen.isEmpty())
        return false;
    // Prepared answers also pass through here, so they move the remembered folder too.
    QSettings().setValue(remembered_as_, QFileInfo(chosen).absolutePath());
    file_name_ = plain(chosen);
    return true;
}

}  // namespace velgarin

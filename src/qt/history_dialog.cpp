// The history list filled from the controller, the chosen version kept chosen as saves move it.
#include "qt/history_dialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "qt/qt_controls.h"
#include "window/window_layout.h"

namespace velgarin {

HistoryDialog::HistoryDialog(WindowController& controller, QWidget* parent)
    : QDialog(parent),
      controller_(controller),
      heading_(new QLabel(this)),
      list_(new QListWidget(this)),
      restore_(new QPushButton(qt_text(layout::kRestoreVersionButton), this)) {
    setObjectName("历史版本_对话框");
    list_->setObjectName("历史版本_列表框");
    setWindowTitle(qt_text(layout::kHistoryTitle));
    heading_->setWordWrap(true);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(restore_, QDialogButtonBox::ActionRole);
    buttons->addButton(qt_text(layout::kCloseButton), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restore_, &QPushButton::clicked, this, [this] { restore_chosen(); });
    // Enter on the list presses the default button: the one way to restore from the keys.
    restore_->setDefault(true);
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { restore_->setEnabled(row >= 0); });
    resize(600, 360);
    fill();
}

void HistoryDialog::fill() {
    const int row = list_->currentRow();
    const std::filesystem::path chosen =
        row >= 0 && static_cast<std::size_t>(row) < shown_.versions.size()
            ? shown_.versions[static_cast<std::size_t>(row)].file
            : std::filesystem::path();
    shown_ = controller_.versions();
    heading_->setText(QString::fromStdString(version_list_heading(controller_.state(), shown_)));
    list_->clear();
    int current = shown_.versions.empty() ? -1 : 0;
    for (const SaveVersion& version : shown_.versions) {
        if (version.file == chosen)
            current = list_->count();  // the version chosen, wherever a save since moved it
        list_->addItem(QString::fromStdString(version_row(version)));
    }
    list_->setCurrentRow(current);
    restore_->setEnabled(!shown_.versions.empty());
    list_->setFocus();
}

void HistoryDialog::restore_chosen() {
    const int row = list_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.versions.size())
        return;
    if (controller_.restore_version(shown_.versions[static_cast<std::size_t>(row)]))
        accept();
    else
        fill();  // refused or declined: the list as it is now
}

}  // namespace velgarin

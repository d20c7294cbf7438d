#pragma once
// The Qt history window: the open save's kept versions, newest first, and 恢复此版本.

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "window/window_controller.h"

namespace velgarin {

// The history window: the open save's kept versions, newest first, and 恢复此版本 on the
// chosen one (the controller asks before it writes).
class HistoryDialog : public QDialog {
  public:
    HistoryDialog(WindowController& controller, QWidget* parent);

    QListWidget* versions() const { return list_; }
    QPushButton* restore_button() const { return restore_; }
    // The list and its heading as the history and the file are now; the chosen version
    // stays chosen wherever saves since moved it.
    void fill();

  private:
    void restore_chosen();

    WindowController& controller_;
    VersionList shown_;
    QLabel* heading_;
    QListWidget* list_;
    QPushButton* restore_;
};

}  // namespace velgarin

// A widget per row of the layout table at the place it gives, and Tab in the layout's order.
#include "qt/window_builder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>

#include "qt/list_filter_line.h"
#include "qt/qt_controls.h"
#include "window/window_growth.h"
#include "window/window_layout.h"

namespace velgarin {

namespace {

using layout::Kind;

// A drop-down whose open list is as wide as its longest entry where the box is narrower, so
// that no name in it is cut. Measured as it opens, after whatever filled it.
class WholeNamesComboBox final : public QComboBox {
  public:
    using QComboBox::QComboBox;

    void showPopup() override {
        QAbstractItemView* list = view();
        int widest = 0;
        for (int row = 0; row < count(); ++row)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(itemText(row)));
        const QStyle* style = list->style();
        const int text_margins =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        const int scroll_bar =
            style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
        list->setMinimumWidth(widest + text_margins + scroll_bar + 2 * list->frameWidth());
        QComboBox::showPopup();
    }
};

QWidget* make_report(QWidget* parent) {
    auto* report = new QTreeWidget(parent);
    report->setColumnCount(2);
    report->setHeaderLabels(
        {qt_text(layout::kReportColumns[0]), qt_text(layout::kReportColumns[1])});
    report->setRootIsDecorated(false);
    return report;
}

QWidget* make_control(const layout::Control& control, QWidget* parent) {
    const QString text = qt_text(control.text);
    switch (control.kind) {
        case Kind::group:
            return new QGroupBox(parent);
        case Kind::tab:
            return new QWidget(parent);
        case Kind::label:
            return new QLabel(text, parent);
        case Kind::transparent_label: {
            auto* label = new QLabel(text, parent);
            label->setAttribute(Qt::WA_TranslucentBackground);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case Kind::button:
            return new QPushButton(text, parent);
        case Kind::edit:
            return new QLineEdit(parent);
        case Kind::list:
            return new RoomyList(parent);
        case Kind::combo: {
            auto* box = new WholeNamesComboBox(parent);
            // A list of 378 weapons opens as a list of its own height under the box, not one
            // as tall as the screen, so the filter line at its lower edge stays near the box.
            box->setStyleSheet("QComboBox { combobox-popup: 0; }");
            box->setMaxVisibleItems(16);
            return box;
        }
        case Kind::report:
            return make_report(parent);
        case Kind::text_view: {
            auto* view = new QPlainTextEdit(parent);
            view->setReadOnly(true);
            view->setTabChangesFocus(true);
            // Read-only text still takes the keys that scroll it and select from it.
            view->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
            return view;
        }
        case Kind::file_dialog: {
            // The dialog has no face of its own; this stand-in only carries its name.
            auto* stand_in = new QWidget(parent);
            stand_in->hide();
            return stand_in;
        }
    }
    return nullptr;
}

// Tab goes round in the layout's reading order; the tab control is reached by its tab bar.
// A control Tab does not visit (one outside the window) takes no focus at all.
void set_tab_order(const BuiltWindow& built) {
    std::vector<QWidget*> chain;
    for (const layout::ControlId id : layout::tab_order())
        chain.push_back(layout::control(id).kind == Kind::tab ? built.tab_bar : built[id]);
    for (QWidget* widget : built.controls) {
        if (std::find(chain.begin(), chain.end(), widget) == chain.end())
            widget->setFocusPolicy(Qt::NoFocus);
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace

QFont window_font() {
    return QFont("Noto Sans CJK SC", 9);
}

BuiltWindow build_window(QWidget* canvas) {
    BuiltWindow built;
    std::vector<std::pair<QWidget*, int>> page_of;
    for (const layout::Control& control : layout::controls()) {
        QWidget* parent =
            control.parent == layout::ControlId::none ? canvas : built[control.parent];
        QWidget* widget = make_control(control, parent);
        widget->setObjectName(qt_text(control.name));
        if (control.starts_disabled)
            widget->setEnabled(false);
        built.controls.push_back(widget);
        if (control.page >= 0)
            page_of.emplace_back(widget, control.page);
        if (control.kind == Kind::tab) {
            built.tab_bar = new QTabBar(widget);
            built.tab_bar->setObjectName(widget->objectName() + "_标签栏");
            // A click on a tab takes the focus, as a Windows tab control does: the page it
            // hides gives its focus to no box of the next page, where Ctrl+Z would be the
            // box's and not the save's.
            built.tab_bar->setFocusPolicy(Qt::StrongFocus);
            for (std::string_view caption : layout::kPageCaptions)
                built.tab_bar->addTab(qt_text(caption));
        }
    }
    place_controls(built, QSize(layout::kClientWidth, layout::kClientHeight));
    set_tab_order(built);
    auto show_page = [page_of](int page) {
        for (const auto& [widget, its_page] : page_of)
            widget->setVisible(its_page == page);
    };
    QObject::connect(built.tab_bar, &QTabBar::currentChanged, canvas, show_page);
    show_page(0);
    return built;
}

void place_controls(const BuiltWindow& built, QSize size) {
    const int extra_width = size.width() - layout::kClientWidth;
    const int extra_height = size.height() - layout::kClientHeight;
    for (const layout::Control& control : layout::controls()) {
        const auto [left, top, width, height] =
            layout::place_in_parent(control.id, extra_width, extra_height);
        built[control.id]->setGeometry(left, top, width, height);
        if (control.kind == Kind::tab) {
            // The tab control runs a pixel past the window's right edge; its bar stops at the
            // edge, so that the last tab shows whole.
            built.tab_bar->setGeometry(0, 0, std::min(width, size.width() - left),
                                       built.tab_bar->sizeHint().height());
        }
    }
}

}  // namespace velgarin

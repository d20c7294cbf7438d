/*
 * Builds the editor's window and ties its controls to the page handlers. The constructor makes the
 * widgets, wraps them in the adapters that controls_ points to, then connects the signals, in that
 * order because each step looks up what the one before it made. Opening a save, switching tabs and
 * a successful save all lead to start_load, which copies state_ and the controls into a LoadJob
 * for the worker thread. finish_load, queued back to the window's thread, puts the finished copy
 * in place. While pending_loads_ is above zero, run_action refuses list edits and saves.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "pages/generals/general_pane.h"
#include "pages/generals/save_general_edits.h"
#include "pages/generals/skill_editing.h"
#include "pages/load_save.h"
#include "pages/memory_window.h"
#include "pages/party/party_values.h"
#include "pages/rosters/roster.h"
#include "pages/rosters/unlock.h"
#include "pages/weapons/weapon_stock.h"
#include "pages/window_copy.h"
#include "pages/window_layout.h"

namespace velgarin {

// A load's own copy of the state and of every control, filled on the worker thread.
struct LoadJob {
    // Filled before the job is posted, then touched by the worker alone until finish_load is
    // queued, so it needs no lock.
    ProgramState state;
    MemoryWindow snapshot;
    // Result has no default constructor, so the job starts with a value that the worker
    // overwrites.
    Status result = success();
};

namespace {

// The position is the attribute index: it picks the slot in controls_.attributes and is what
// on_bonus_changed receives, so reordering the names would edit the wrong attribute.
constexpr const char* kAttributeBoxes[] = {"武属性_编辑框", "技属性_编辑框", "智属性_编辑框",
                                           "防属性_编辑框", "速属性_编辑框", "攻属性_编辑框"};
// In the order of EquipmentKind, from weapon to accessory; the position is handed to
// on_equipment_selected.
constexpr const char* kEquipmentBoxes[] = {"兵器_组合框", "盾牌_组合框", "头盔_组合框",
                                           "盔甲_组合框", "饰品_组合框"};

// Pairs a field of WindowControls with the control that fills it, so that one loop in
// make_adapters can set them all.
struct EditRole {
    EditBox* WindowControls::*role;
    const char* name;
};
constexpr EditRole kEditRoles[] = {
    {&WindowControls::general_count, "属性武将数量_编辑框"},
    {&WindowControls::level, "等级属性_编辑框"},
    {&WindowControls::skill_count, "武将技能数量_编辑框"},
    {&WindowControls::team_count, "队伍武将数量_编辑框"},
    {&WindowControls::office_count, "编成所武将数量_编辑框"},
    {&WindowControls::gold, "GOLD_编辑框"},
    {&WindowControls::training, "练兵值_编辑框"},
    {&WindowControls::talent_cap, "天赋_编辑框"},
    {&WindowControls::weapon_kinds, "武器种类_编辑框"},
    {&WindowControls::save_path, "存档路径编辑框"},
};

struct ListRole {
    ListBox* WindowControls::*role;
    const char* name;
};
constexpr ListRole kListRoles[] = {
    {&WindowControls::generals, "武将属性_列表框"},
    {&WindowControls::skills, "武将技能_列表框"},
    {&WindowControls::skill_pool, "技能池_列表框"},
    {&WindowControls::team, "队伍武将_列表框"},
    {&WindowControls::team_pool, "队伍武将池_列表框"},
    {&WindowControls::office, "编成所武将_列表框"},
    {&WindowControls::office_pool, "编成所武将池_列表框"},
    {&WindowControls::weapon_pool, "武器池_列表框"},
};

// The strip under the bottom bar where a refused or failed action says why.
constexpr QRect kStatusStrip{8, 424, 615, 20};
// Further changes are counted in the summary but stand there only as an ellipsis.
constexpr std::size_t kChangesShown = 2;

// "已保存，修改 3 处：Game_Party @gold: 300 -> 5；…"
std::string saved_summary(const std::vector<std::string>& changes) {
    if (changes.empty())
        return "已保存，没有数值改变";
    // The count is the full one: three changes a, b, c give "已保存，修改 3 处：a；b；…".
    std::string summary = "已保存，修改 " + std::to_string(changes.size()) + " 处：";
    for (std::size_t i = 0; i < std::min(changes.size(), kChangesShown); ++i)
        summary += (i ? "；" : "") + changes[i];
    return summary + (changes.size() > kChangesShown ? "；…" : "");
}

}  // namespace

MainWindow::MainWindow(CatalogueSource catalogue) : catalogue_(std::move(catalogue)) {
    setWindowTitle(
        QString::fromUtf8(layout::kTitle.data(), static_cast<int>(layout::kTitle.size())));
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    move(layout::kLeft, layout::kTop);
    setAcceptDrops(true);
    built_ = build_window(this);
    // Made after build_window and kept out of built_.controls, so finish_load's signal blocking
    // passes it by.
    status_ = new QLabel(this);
    status_->setObjectName("状态_标签");
    status_->setGeometry(kStatusStrip);
    make_adapters();
    wire_events();
}

// A posted job uses `this`, so the worker is stopped before any member is destroyed.
MainWindow::~MainWindow() {
    worker_.stop();
}

// Null when no control has this name and also when it has one of another widget type, so the names
// used here must match the layout table's exactly.
template <class Widget>
Widget* MainWindow::control(const char* name) const {
    return qobject_cast<Widget*>(built_.controls.value(QString::fromUtf8(name)));
}

// The vectors own the adapters and controls_ holds plain pointers to them. Each adapter sits
// behind its own unique_ptr, so a growing vector does not move it and the pointers stay good.
void MainWindow::make_adapters() {
    for (const EditRole& role : kEditRoles) {
        edits_.push_back(std::make_unique<QtEditBox>(control<QLineEdit>(role.name)));
        controls_.*role.role = edits_.back().get();
    }
    for (std::size_t a = 0; a < kAttributeCount; ++a) {
        edits_.push_back(std::make_unique<QtEditBox>(control<QLineEdit>(kAttributeBoxes[a])));
        controls_.attributes[a] = edits_.back().get();
    }
    for (const ListRole& role : kListRoles) {
        lists_.push_back(std::make_unique<QtListBox>(control<QListWidget>(role.name)));
        controls_.*role.role = lists_.back().get();
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        combos_.push_back(std::make_unique<QtComboBox>(control<QComboBox>(kEquipmentBoxes[e])));
        controls_.equipment[e] = combos_.back().get();
    }
    report_ = std::make_unique<QtReportList>(control<QTreeWidget>("武器栏_列表框"));
    controls_.weapon_stock = report_.get();
    dialog_ = std::make_unique<QtFileDialog>(this);
    controls_.open_dialog = dialog_.get();
    // Has to follow the loop over kListRoles, which sets the weapon_pool pointer used here.
    fill_weapon_pool(*controls_.weapon_pool);
}

void MainWindow::wire_events() {
    auto on_click = [this](const char* name, std::function<void()> handler) {
        connect(control<QPushButton>(name), &QPushButton::clicked, this, std::move(handler));
    };
    auto on_double_click = [this](const char* name, std::function<void()> handler) {
        connect(control<QListWidget>(name), &QListWidget::itemDoubleClicked, this,
                std::move(handler));
    };
    // textEdited fires for the user's typing but not for setText, so a handler that writes to a
    // box does not set itself off.
    auto on_edited = [this](const char* name, std::function<void()> handler) {
        connect(control<QLineEdit>(name), &QLineEdit::textEdited, this, std::move(handler));
    };
    // For handlers that only change the lists: run_action does not reload after them.
    auto list_action = [this](std::function<Status()> action) {
        return [this, action] { run_action(action, false); };
    };
    // For handlers that write the save: run_action reloads once they succeed.
    auto save_action = [this](std::function<Status()> action) {
        return [this, action] { run_action(action, true); };
    };

    on_click("打开存档_按钮", [this] { on_open_clicked(); });
    // Each tab switch reads the save again; before a file is chosen there is nothing to read.
    connect(built_.tab_bar, &QTabBar::currentChanged, this, [this] {
        if (!state_.chosen_file.empty())
            start_load();
    });

    // 武将
    connect(control<QListWidget>("武将属性_列表框"), &QListWidget::currentRowChanged, this, [this] {
        // currentRowChanged also fires when code moves the row. During a load the selection is
        // ignored, since finish_load is about to replace both state_ and the controls.
        if (!load_pending())
            on_general_selected(state_.generals, controls_);
    });
    for (std::size_t a = 0; a < kAttributeCount; ++a) {
        on_edited(kAttributeBoxes[a],
                  [this, a] { on_bonus_changed(state_.generals, a, controls_); });
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        // activated, unlike currentIndexChanged, reports only the user's own choice, not an index
        // set by code.
        connect(control<QComboBox>(kEquipmentBoxes[e]), &QComboBox::activated, this,
                [this, e] { on_equipment_selected(state_.generals, e, controls_); });
    }
    on_click("武将技能增加_按钮",
             list_action([this] { return on_add_skill_clicked(state_.generals, controls_); }));
    on_click("武将技能替换_按钮",
             list_action([this] { return on_replace_skill_clicked(state_.generals, controls_); }));
    on_double_click("技能池_列表框", list_action([this] {
                        return on_pool_skill_double_clicked(state_.generals, controls_);
                    }));
    on_click("武将属性保存_按钮", save_action([this]() -> Status {
                 // A failed write goes back as the failure, so run_action shows its reason and
                 // does not reload.
                 GeneralSaveOutcome outcome = save_general_edits(state_);
                 if (!outcome.written || outcome.refused.empty())
                     return outcome.written;
                 // Part of the edits was refused but the save was written. Returning success still
                 // brings the reload, and run_action leaves this line in place of the summary
                 // because it finds the status filled.
                 show_status(outcome.refused.front());
                 return success();
             }));

    // 队伍 and 编成所
    const std::pair<Roster, const char*> rosters[] = {{Roster::team, "队伍武将"},
                                                      {Roster::office, "编成所武将"}};
    for (const auto& [roster, prefix] : rosters) {
        // Button and pool names are built from the prefix: "队伍武将" with "增加_按钮" gives "队伍武将增加_按钮".
        // The temporary string behind c_str() lives long enough, as the name is looked up before
        // the call returns.
        const std::string name = prefix;
        const Roster r = roster;
        on_click((name + "增加_按钮").c_str(),
                 list_action([this, r] { return on_roster_add_clicked(state_, r, controls_); }));
        on_click((name + "替换_按钮").c_str(), list_action([this, r] {
                     return on_roster_replace_clicked(state_, r, controls_);
                 }));
        on_double_click((name + "池_列表框").c_str(), list_action([this, r] {
                            return on_roster_pool_double_clicked(state_, r, controls_);
                        }));
    }
    // The two save buttons do not share the prefix pattern ("队伍保存" has no "武将"), so they are wired
    // outside the loop.
    on_click("队伍保存_按钮",
             save_action([this] { return save_roster(state_, Roster::team, controls_); }));
    on_click("编成所武将保存_按钮",
             save_action([this] { return save_roster(state_, Roster::office, controls_); }));

    // 其他
    const std::pair<PartyValue, const char*> values[] = {{PartyValue::gold, "GOLD_编辑框"},
                                                         {PartyValue::training, "练兵值_编辑框"},
                                                         {PartyValue::talent_cap, "天赋_编辑框"}};
    for (const auto& [value, name] : values) {
        const PartyValue v = value;
        on_edited(name, [this, v] { on_party_value_changed(v, controls_); });
    }
    on_click("其他保存_按钮", save_action([this] { return save_party_values(state_, controls_); }));
    on_click("解除武将锁定_按钮",
             save_action([this] { return unlock_restricted_generals(state_); }));

    // The hidden weapon stock; its buttons stay disabled, its reload runs like the others.
    on_click("武器增加_按钮",
             list_action([this] { return on_weapon_add_clicked(state_, controls_); }));
    on_click("武器数量最大_按钮",
             list_action([this] { return on_weapon_max_clicked(state_, controls_); }));
    on_click("武器保存_按钮", save_action([this] { return save_weapon_stock(state_, controls_); }));
}

// The answer must be set first: controls_.open_dialog, which open_save is given, is this same
// dialog.
void MainWindow::open_path(const QString& path) {
    dialog_->answer_with(path);
    on_open_clicked();
}

void MainWindow::on_open_clicked() {
    if (open_save(state_, catalogue_, controls_))
        start_load();
}

void MainWindow::start_load() {
    // A count rather than a flag, because a tab switch can start a load while another runs: two at
    // once make it 2, and both must finish before run_action accepts anything.
    ++pending_loads_;
    auto job = std::make_shared<LoadJob>();
    job->state = state_;
    // Widgets may be used only on the window's thread, so their contents are copied here and the
    // worker sees just the snapshot.
    copy_window(controls_, job->snapshot.controls());
    worker_.post([this, job] {
        job->result = load_save(job->state, job->snapshot.controls());
        // Queued with `this` as the context, so finish_load runs on the window's thread, and Qt
        // drops the call if the window is gone by then.
        QMetaObject::invokeMethod(
            this, [this, job] { finish_load(job); }, Qt::QueuedConnection);
    });
}

void MainWindow::finish_load(const std::shared_ptr<LoadJob>& job) {
    --pending_loads_;
    state_ = std::move(job->state);
    {
        // The snapshot already ran every edit rule; the widgets' own signals must not run them
        // again.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        // The blockers last until the closing brace, which gives every widget its signals back;
        // as_const keeps the loop from detaching the hash.
        for (QWidget* widget : std::as_const(built_.controls))
            quiet.push_back(std::make_unique<QSignalBlocker>(widget));
        copy_window(job->snapshot.controls(), controls_);
    }
    // A load that succeeds leaves the status line alone, so the summary of the save that caused it
    // stays readable.
    if (!job->result)
        show_status(job->result.reason());
}

void MainWindow::run_action(const std::function<Status()>& action, bool reloads_after) {
    if (load_pending()) {
        show_status("not done: the save is still being read; try again in a moment");
        return;
    }
    // Cleared before the action runs, because an empty line afterwards is taken to mean that the
    // action said nothing itself.
    show_status("");
    const Status status = action();
    // A failure returns before the reload, so what the user entered stays in the controls.
    if (!status) {
        show_status(status.reason());
        return;
    }
    if (!reloads_after)
        return;
    if (status_->text().isEmpty())
        show_status(saved_summary(state_.last_save_changes));
    // Comes last, so that the window shows what the file holds after the write.
    start_load();
}

void MainWindow::show_status(const std::string& message) {
    status_->setText(QString::fromStdString(message));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The destructor stops the worker again, so stop() must bear a second call.
    worker_.stop();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // value(0) gives an empty URL for an empty list, and that is no local file. Qt delivers the
    // drop only if the drag is accepted here.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The empty check must come first, as front() on an empty list is undefined. Of several
    // dropped files only the first is opened.
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    open_path(urls.front().toLocalFile());
}

}  // namespace velgarin

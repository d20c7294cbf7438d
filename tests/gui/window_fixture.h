// What the window tests share: a window of their own, saves opened through the open dialog's
// hook, the load settled, controls found by name, and the same edit made by the command line.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>

#include "qt/main_window.h"
#include "support/test_files.h"
#include "user_actions.h"

namespace velgarin::gui {

// The same edit made through the command line on a copy of the same fixture.
inline Bytes cli_result(const test::TempDir& dir, const std::string& fixture,
                        const std::string& arguments) {
    const std::filesystem::path copy = dir.path() / ("cli-" + fixture);
    std::filesystem::copy_file(test::fixture_path(fixture), copy);
    std::string command = arguments;
    command.replace(command.find("SAVE"), 4, test::quote(copy));
    const auto result = test::run_command(test::cli() + " " + command);
    if (result.exit_code != 0) {
        // No file: a window that wrote nothing must not compare equal to an unchanged copy.
        qWarning("%s", result.errors.c_str());
        return {};
    }
    return test::read_file(copy);
}

// The window a test drives, and the steps every test takes in it.
struct WindowFixture {
    std::unique_ptr<MainWindow> window;

    // A new window, shown and active as the desktop gives it to the user.
    bool start_window() {
        window = std::make_unique<MainWindow>(CatalogueSource::builtin());
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowExposed(window.get()) &&
               QTest::qWaitForWindowActive(window.get());
    }

    template <class Widget>
    Widget* find(const char* name) const {
        return window->findChild<Widget*>(QString::fromUtf8(name));
    }
    QTabBar* tabs() const { return window->findChild<QTabBar*>(); }
    QLabel* status() const { return find<QLabel>("状态_标签"); }

    // The open dialog answered with `path` and 打开存档 clicked; the load it starts runs on.
    bool open(const std::filesystem::path& path) {
        window->file_dialog().answer_with(QString::fromStdString(path.string()));
        return click(find<QPushButton>("打开存档_按钮"));
    }
    bool settled() const { return !window->load_pending(); }
    // The load a save, a page switch or an open started, taken over by the window.
    bool settle() {
        return QTest::qWaitFor([this] { return settled(); }, 10000);
    }
    // The page's tab clicked, and the save read again, as before the user's next step.
    bool show_page(int page) { return click_tab(tabs(), page) && settle(); }
    // A click into the box, its text selected and `text` typed over it.
    bool type(const char* box, const QString& text) {
        return type_into(find<QLineEdit>(box), text);
    }
    bool press(const char* button) { return click(find<QPushButton>(button)); }
    // A page's 保存 clicked and the reload after it settled.
    bool save_page(const char* button) { return press(button) && settle(); }

    // The generals list's menu opened by a right click on `row`, and `entry` chosen in it.
    bool choose_for_general(int row, const QString& entry) {
        return right_click_entry_and_choose(find<QListWidget>("武将属性_列表框"), row, entry);
    }
    // The same, on the general the pane shows.
    bool choose_for_shown_general(const QString& entry) {
        return choose_for_general(find<QListWidget>("武将属性_列表框")->currentRow(), entry);
    }
};

}  // namespace velgarin::gui

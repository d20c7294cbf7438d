#pragma once
// The one controller both windows run: what each event does to the pages, loads on the worker
// thread, the message strip, Ctrl+Z and following the file on disk.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "catalogue/unpack.h"
#include "window/load_worker.h"
#include "window/program_state.h"
#include "window/version_history.h"
#include "window/window_actions.h"
#include "window/window_controls.h"
#include "window/window_layout.h"

namespace velgarin {

class LoadJob;
struct LoadResult;

// What the user answers when unsaved changes would go: save them first, drop them, or stay.
enum class UnsavedChoice { save, discard, cancel };

// What a window's toolkit does for the controller: the one-line message strip, the questions,
// running a closure on the window's thread, watching the open file, marking pages that hold
// unsaved changes, and filling controls without their own change events running the page
// handlers.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // The line as the strip shows it and the whole text, reachable from the strip; empty
    // clears both.
    virtual void show_status(const std::string& line, const std::string& whole) = 0;
    virtual bool ask(const std::string& question) = 0;
    virtual UnsavedChoice ask_unsaved(const std::string& question) = 0;
    // Called from the worker thread.
    virtual void post_to_window(std::function<void()> task) = 0;
    virtual void watch(const std::string& path) = 0;
    virtual void mark_unsaved(std::size_t page, bool unsaved) = 0;
    virtual void quietly(const std::function<void()>& fill) = 0;
    // The pages were read from the file again: a window showing the file's history (open
    // while a save's reload, or the game's save, came in) shows it as it is now.
    virtual void file_read() = 0;
    // Enables or disables a control of the layout, by its id.
    virtual void enable(layout::ControlId control, bool enabled) = 0;
    // Every list's filter line closed, each list whole again: another save was opened.
    virtual void clear_filters() = 0;
    // Runs a write of the open save, which may wait seconds on a file another program holds,
    // and returns once it is done. A window that waits on it with its thread runs it there; one
    // that runs it off its thread shows itself busy meanwhile and takes no input.
    virtual void while_writing(const std::function<void()>& write) { write(); }
};

// The toolkit-free half of both windows: what each event does to the pages and the widgets,
// loads on the worker thread handed back to the window's thread, the message strip, Ctrl+Z
// and following the file on disk. A window turns its toolkit's events into these calls.
class WindowController {
  public:
    WindowController(CatalogueSource catalogue, WindowHost& host);
    ~WindowController();
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    // The controls the window made; the controller works on them from then on.
    void attach(const WindowControls& controls) { controls_ = &controls; }

    void open_clicked();  // 打开存档: unsaved changes first, the open dialog, then a load
    void page_chosen();   // a tab chosen, by a click or a key: the save read again
    void general_selected();
    void equipment_chosen(std::size_t kind);
    void text_edited(const actions::EditRule& rule);
    // A page's button or a list's double-click; false when it was refused.
    bool command(const actions::Command& command);
    // Delete on a list, or its menu's entry; false when it was refused.
    bool removal(const actions::ListRemoval& removal);
    // An entry of the generals list's context menu; false when it was refused.
    bool menu_chosen(const actions::MenuEntry& entry);
    void undo();  // Ctrl+Z outside an edit box
    // The history window (Ctrl+H): the open save's kept versions, and 恢复此版本 on one of
    // them (unsaved changes settled first); false when nothing was restored.
    VersionList versions() const;
    bool restore_version(const SaveVersion& shown);
    void file_changed();  // the open file, or its folder, changed on disk
    // The window is about to close: true when it may, after the user chose what becomes of
    // unsaved changes.
    bool may_close();
    // Lets a running load finish and drops the rest: before the window goes.
    void stop() { worker_.stop(); }

    bool load_pending() const { return pending_loads_ > 0; }
    // A save the user picked is being read: until it is shown, the pages show the one before
    // it, or none.
    bool opening_pending() const { return pending_openings_ > 0; }
    ProgramState& state() { return state_; }
    const ProgramState& state() const { return state_; }

  private:
    bool run_action(const std::function<Status()>& action, bool saves);
    void show_written();
    void start_load(const std::string& file, bool opening);
    void finish_load(LoadJob& job);
    void keep_open_save(const LoadResult& load, bool opening);
    // Runs what opens a dialog or asks a question: a load that ends meanwhile is taken over
    // only after it, so that nothing the dialog's caller holds goes stale.
    template <class Run>
    auto with_dialog(Run run);
    void typed(TypedValue value);
    // The pages shown in the widgets, every list's selection and scroll kept where its
    // entries remain.
    void render_in_place();
    // The line above the boxes names the shown general; his controls are enabled only when
    // a save can change him.
    void name_shown_general();
    void pages_changed();
    bool settle_unsaved();
    void follow(const std::optional<actions::WindowReply>& reply);
    void show(const Message& message);
    // Every line the strip shows goes through here.
    void say(const std::string& line, const std::string& whole);
    void show_saved();
    bool ask(const Message& question);
    bool refused_while_loading();

    CatalogueSource catalogue_;
    WindowHost& host_;
    const WindowControls* controls_ = nullptr;
    ProgramState state_;
    int pending_loads_ = 0;
    int pending_openings_ = 0;  // of the pending loads, those of a save the user picked
    int dialogs_open_ = 0;
    bool read_only_said_ = false;  // the line says why the general shown cannot be changed
    std::vector<std::shared_ptr<LoadJob>> loads_held_;  // done while a dialog was open
    std::vector<TypedValue> typed_during_load_;         // kept when the load is taken over
    LoadWorker worker_;                                 // last: it stops before the rest goes
};

}  // namespace velgarin

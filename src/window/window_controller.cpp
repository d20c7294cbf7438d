// The order of things behind each event: unsaved changes settled first, loads taken over after
// any open dialog, every line of the strip said in one place.
#include "window/window_controller.h"

#include <algorithm>
#include <memory>

#include "document/document_messages.h"
#include "window/generals/general_pane.h"
#include "window/list_places.h"
#include "window/load_job.h"
#include "window/load_save.h"
#include "window/save_command.h"
#include "window/status_line.h"
#include "window/unsaved_edits.h"
#include "window/version_history.h"
#include "window/window_layout.h"
#include "window/window_messages.h"
#include "window/window_roles.h"
#include "window/window_texts.h"

namespace velgarin {

namespace {

// "武将、其他": the captions of the pages marked.
std::string page_names(const std::array<bool, kEditedPages>& pages) {
    std::string names;
    for (std::size_t page = 0; page < kEditedPages; ++page) {
        if (pages[page])
            names += (names.empty() ? "" : "、") + std::string(layout::kPageCaptions[page]);
    }
    return names;
}

}  // namespace

WindowController::WindowController(CatalogueSource catalogue, WindowHost& host)
    : catalogue_(std::move(catalogue)), host_(host) {
    // The line says what the window waits for, until the save's own line replaces it.
    state_.write_runner = [this](const std::function<void()>& write) {
        show(Message(window_text("window.saving")));
        host_.while_writing(write);
    };
}

WindowController::~WindowController() {
    worker_.stop();
}

template <class Run>
auto WindowController::with_dialog(Run run) {
    ++dialogs_open_;
    auto result = run();
    if (--dialogs_open_ == 0 && !loads_held_.empty()) {
        // What the dialog put in the pages came after those loads began: they keep it.
        const std::vector<TypedValue> unsaved = unsaved_values(state_.pages, state_.document);
        typed_during_load_.insert(typed_during_load_.end(), unsaved.begin(), unsaved.end());
        std::vector<std::shared_ptr<LoadJob>> held;
        held.swap(loads_held_);
        for (const std::shared_ptr<LoadJob>& job : held)
            finish_load(*job);
    }
    return result;
}

void WindowController::open_clicked() {
    // A line about the save before stays only when it says what became of its changes.
    say("", "");
    if (!settle_unsaved())
        return;
    if (const std::optional<std::string> file =
            with_dialog([this] { return open_save(state_, catalogue_, *controls_); }))
        start_load(*file, true);
}

void WindowController::page_chosen() {
    if (state_.chosen_file.empty())
        return;
    say("", "");
    if (load_pending())  // the load under way reads the file as it is now
        return;
    // The file is read again, as the game may have saved it, and every unsaved change of
    // every page goes across to what was read, as when the game's save is seen.
    const std::vector<TypedValue> unsaved =
        state_.loaded ? unsaved_values(state_.pages, state_.document) : std::vector<TypedValue>();
    start_load(state_.chosen_file, false);
    typed_during_load_ = unsaved;
}

void WindowController::general_selected() {
    if (!actions::general_selected(state_, *controls_))
        return;
    const std::size_t shown = state_.pages.generals.current_general_slot - 1;
    name_shown_general();
    // A general the save does not hold as the game lays one out is shown with why no change
    // of it can be saved; the line goes with him, once another general is shown.
    const bool said_read_only = read_only_said_;
    if (shown < state_.document.generals.size() && state_.document.generals[shown].read_only) {
        const General& general = state_.document.generals[shown];
        show(Message(document_text("general.read-only"),
                     {{"general", general.name}, {"reason", *general.read_only}}));
        read_only_said_ = true;
    } else if (said_read_only) {
        say("", "");
    }
}

void WindowController::equipment_chosen(std::size_t kind) {
    actions::equipment_chosen(state_, kind, *controls_);
    typed({TypedValue::Kind::equipment, state_.pages.generals.current_general_slot - 1, kind});
}

void WindowController::text_edited(const actions::EditRule& rule) {
    if (const std::optional<Message> corrected = rule.run(state_, *controls_))
        show(*corrected);
    typed({rule.sets, state_.pages.generals.current_general_slot - 1, rule.index});
}

void WindowController::typed(TypedValue value) {
    if (load_pending())
        typed_during_load_.push_back(value);
    pages_changed();
}

bool WindowController::command(const actions::Command& command) {
    return run_action([this, &command] { return command.run(state_, *controls_); }, command.saves);
}

bool WindowController::removal(const actions::ListRemoval& removal) {
    return run_action([this, &removal] { return removal.run(state_, *controls_); }, false);
}

bool WindowController::menu_chosen(const actions::MenuEntry& entry) {
    if (refused_while_loading())
        return false;
    say("", "");
    const MenuOutcome outcome = with_dialog([this, &entry] {
        return entry.run(state_, *controls_,
                         [this](const Message& question) { return ask(question); });
    });
    if (!outcome) {
        show(outcome.failure().message);
        return false;
    }
    if (outcome.value())
        show(*outcome.value());
    pages_changed();
    return true;
}

void WindowController::undo() {
    if (refused_while_loading())
        return;
    follow(with_dialog([this] {
        return undo_last_save(state_, [this](const Message& question) { return ask(question); });
    }));
}

VersionList WindowController::versions() const {
    return versions_of_open_save(state_);
}

bool WindowController::restore_version(const SaveVersion& shown) {
    if (refused_while_loading() || !settle_unsaved())
        return false;
    const actions::WindowReply reply = with_dialog([&] {
        return restore_chosen_version(state_, shown,
                                      [this](const Message& question) { return ask(question); });
    });
    follow(reply);
    return reply.reload;
}

void WindowController::file_changed() {
    if (load_pending())  // the load under way reads the file as it is now
        return;
    // The game's newer save is read, and what the user changed and has not saved stays.
    const std::vector<TypedValue> unsaved =
        state_.loaded ? unsaved_values(state_.pages, state_.document) : std::vector<TypedValue>();
    follow(actions::outside_change(state_, !unsaved.empty()));
    if (load_pending())
        typed_during_load_ = unsaved;
}

bool WindowController::may_close() {
    return settle_unsaved();
}

// Unsaved changes before they would go: true when the caller may go on.
bool WindowController::settle_unsaved() {
    // Until the reload after a restore is in, the pages cannot tell what was typed since.
    if (state_.reload_pending && refused_while_loading())
        return false;
    const std::string pages = page_names(unsaved_pages(state_));
    if (pages.empty())
        return true;
    if (refused_while_loading())
        return false;
    const Message question(window_text("window.ask-unsaved"),
                           {{"pages", pages}, {"file", state_.chosen_file}});
    const UnsavedChoice choice =
        with_dialog([&] { return host_.ask_unsaved(render(question, kWindowLanguage)); });
    switch (choice) {
        case UnsavedChoice::discard:
            return true;
        case UnsavedChoice::cancel:
            return false;
        case UnsavedChoice::save:
            break;
    }
    const Status saved = save_edit(state_, unsaved_edit(state_));
    if (!saved) {
        show(saved.failure().message);
        return false;
    }
    show_saved();
    show_written();
    return true;
}

bool WindowController::refused_while_loading() {
    if (!load_pending())
        return false;
    show(Message(window_text("window.busy")));
    return true;
}

bool WindowController::run_action(const std::function<Status()>& action, bool saves) {
    if (refused_while_loading())
        return false;
    say("", "");
    state_.notes.clear();
    const Status status = action();
    if (!status) {
        show(status.failure().message);
        return false;
    }
    if (!saves) {
        // What the action let through that the game may not take; a save's notes follow
        // its own line.
        if (const std::optional<Message> notes = actions::with_notes(std::nullopt, state_.notes))
            show(*notes);
        pages_changed();
        return true;
    }
    show_saved();
    show_written();
    return true;
}

// A save's pages come from what it wrote, as the write read it back: shown in place, the
// file watched afresh (the file it replaced lives on as a version, where a watch kept from
// before would follow it) and a history window told.
void WindowController::show_written() {
    render_in_place();
    pages_changed();
    host_.watch(state_.chosen_file);
    host_.file_read();
}

// Each load reads into a document of its own; the worker runs them in the order asked for,
// and each is taken over on the window's thread when it is done.
void WindowController::start_load(const std::string& file, bool opening) {
    ++pending_loads_;
    pending_openings_ += opening ? 1 : 0;
    // What was typed before this load is the page's to save or lose, not the load's to keep.
    typed_during_load_.clear();
    auto job = std::make_shared<LoadJob>(file, state_.catalogue, opening);
    worker_.post([this, job] {
        job->run();
        host_.post_to_window([this, job] {
            if (dialogs_open_ > 0)
                loads_held_.push_back(job);
            else
                finish_load(*job);
        });
    });
}

void WindowController::finish_load(LoadJob& job) {
    --pending_loads_;
    pending_openings_ -= job.opening() ? 1 : 0;
    LoadResult& load = job.result();
    const Status status = load.status;
    if (!status && state_.loaded) {
        keep_open_save(load, job.opening());
        return;
    }
    const bool kept = job.opening() || keep_place(load.pages, load.document, state_.pages,
                                                  state_.document, typed_during_load_);
    if (pending_loads_ == 0)
        typed_during_load_.clear();
    take_load(state_, std::move(load));
    if (job.opening())
        host_.clear_filters();
    render_in_place();
    pages_changed();
    if (!state_.chosen_file.empty())
        host_.watch(state_.chosen_file);
    host_.file_read();
    if (!status)
        show(status.failure().message);
    else if (!kept)
        show(Message(window_text("window.typed-dropped")));
}

// A file that could not be read, or is no save, closes nothing: the open save and every
// unsaved change stay, and the line says why.
void WindowController::keep_open_save(const LoadResult& load, bool opening) {
    if (!opening && state_.reload_pending) {
        // The reload after a restore failed: the document is read from what the restore
        // wrote, so that the pages compare with it and the next save may go ahead.
        Bytes written = std::move(state_.document.image);
        state_.document = load_document(std::move(written), state_.catalogue);
        state_.reload_pending = false;
    }
    const Message& reason = load.not_a_save ? *load.not_a_save : load.status.failure().message;
    const MessageText& text = !opening          ? window_text("window.reload-failed")
                              : load.not_a_save ? window_text("window.open-not-a-save")
                                                : window_text("window.open-failed");
    // The open dialog refilled the pick lists: the pages are shown again over them.
    render_in_place();
    show(Message(text, {{"file", load.file}, {"open", state_.chosen_file}, {"reason", reason}}));
}

void WindowController::render_in_place() {
    host_.quietly([this] {
        const std::vector<ListPlace> places = list_places(*controls_);
        render_pages(state_, *controls_);
        restore_list_places(places, *controls_);
    });
    name_shown_general();
}

void WindowController::name_shown_general() {
    controls_->shown_general_name->set_text(shown_general_caption(state_));
    const bool editable = shown_general_editable(state_);
    for (const layout::ControlId control : roles::kGeneralPaneControls)
        host_.enable(control, editable);
}

void WindowController::pages_changed() {
    const auto unsaved = unsaved_pages(state_);
    for (std::size_t page = 0; page < kEditedPages; ++page)
        host_.mark_unsaved(page, unsaved[page]);
}

void WindowController::follow(const std::optional<actions::WindowReply>& reply) {
    if (!reply || !reply->message)
        return;
    show(*reply->message);
    if (reply->reload)
        start_load(state_.chosen_file, false);
}

bool WindowController::ask(const Message& question) {
    return host_.ask(render(question, kWindowLanguage));
}

void WindowController::show(const Message& message) {
    const StatusLine line = status_line(message, kWindowLanguage);
    say(line.shown, line.whole);
}

void WindowController::say(const std::string& line, const std::string& whole) {
    read_only_said_ = false;
    host_.show_status(line, whole);
}

// The line names two changes; the whole text, behind it, every one and every note.
void WindowController::show_saved() {
    const StatusLine line = status_line(actions::saved_summary(state_), kWindowLanguage);
    const std::vector<Message>& changes = state_.last_save_changes;
    if (changes.size() <= 2) {
        say(line.shown, line.whole);
        return;
    }
    std::string whole = render(
        Message(window_text("window.saved-list"), {{"count", changes.size()}}), kWindowLanguage);
    for (const Message& change : changes)
        whole += "\n" + render(change, kWindowLanguage);
    // What the game may not take, as the line names it after the changes.
    for (const Message& note : state_.notes)
        whole += "\n" + render(note, kWindowLanguage);
    say(line.shown, whole);
}

}  // namespace velgarin

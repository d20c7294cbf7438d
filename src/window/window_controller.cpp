#include "window/window_controller.h"

#include <memory>

#include "document/document_messages.h"
#include "window/generals/general_pane.h"
#include "window/load_job.h"
#include "window/load_save.h"
#include "window/status_line.h"
#include "window/window_messages.h"

namespace velgarin {

WindowController::WindowController(CatalogueSource catalogue, WindowHost& host)
    : catalogue_(std::move(catalogue)), host_(host) {}

WindowController::~WindowController() {
    worker_.stop();
}

void WindowController::open_clicked() {
    if (open_save(state_, catalogue_, *controls_))
        start_load();
}

void WindowController::page_chosen() {
    if (!state_.chosen_file.empty())
        start_load();
}

void WindowController::general_selected() {
    if (load_pending())
        return;
    actions::general_selected(state_, *controls_);
    // A general the save does not hold as the game lays one out is shown with why no change
    // of it can be saved.
    if (const Result<std::size_t> shown = shown_general(state_)) {
        const General& general = state_.document.generals[shown.value()];
        if (general.read_only)
            show(Message(document_text("general.read-only"),
                         {{"general", general.name}, {"reason", *general.read_only}}));
    }
}

void WindowController::equipment_chosen(std::size_t kind) {
    typed_since_load_ = true;
    actions::equipment_chosen(state_, kind, *controls_);
}

void WindowController::text_edited(const actions::EditRule& rule) {
    typed_since_load_ = true;
    rule.run(state_, *controls_);
}

bool WindowController::command(const actions::Command& command) {
    return run_action([this, &command] { return command.run(state_, *controls_); }, command.saves);
}

bool WindowController::menu_chosen(const actions::MenuEntry& entry) {
    if (refused_while_loading())
        return false;
    host_.show_status("", "");
    const MenuOutcome outcome =
        entry.run(state_, *controls_, [this](const Message& question) { return ask(question); });
    if (!outcome) {
        show(outcome.failure().message);
        return false;
    }
    if (outcome.value()) {
        show(*outcome.value());
        typed_since_load_ |= entry.fills_boxes;
    }
    return true;
}

void WindowController::undo() {
    if (refused_while_loading())
        return;
    follow(
        actions::undo_last_save(state_, [this](const Message& question) { return ask(question); }));
}

void WindowController::file_changed() {
    if (!load_pending())  // else the load under way reads the file as it is now
        follow(actions::outside_change(state_, typed_since_load_));
}

bool WindowController::refused_while_loading() {
    if (!load_pending())
        return false;
    show(Message(window_text("window.busy")));
    return true;
}

bool WindowController::run_action(const std::function<Status()>& action, bool reloads_after) {
    if (refused_while_loading())
        return false;
    host_.show_status("", "");
    const Status status = action();
    if (!status) {
        show(status.failure().message);
        return false;
    }
    if (!reloads_after) {
        typed_since_load_ = true;
        return true;
    }
    show(actions::saved_summary(state_));
    start_load();
    return true;
}

// Each load works on its own copy of the state and the controls; the worker runs them in
// the order asked for, and each is taken over on the window's thread when it is done.
void WindowController::start_load() {
    ++pending_loads_;
    auto job = std::make_shared<LoadJob>(state_, *controls_);
    worker_.post([this, job] {
        job->run();
        host_.post_to_window([this, job] {
            --pending_loads_;
            Status loaded = success();
            host_.quietly([&] { loaded = job->take_over(state_, *controls_); });
            typed_since_load_ = false;
            if (!state_.chosen_file.empty())
                host_.watch(state_.chosen_file);
            if (!loaded)
                show(loaded.failure().message);
        });
    });
}

void WindowController::follow(const std::optional<actions::WindowReply>& reply) {
    if (!reply || !reply->message)
        return;
    show(*reply->message);
    if (reply->reload)
        start_load();
}

bool WindowController::ask(const Message& question) {
    return host_.ask(render(question, kWindowLanguage));
}

void WindowController::show(const Message& message) {
    const StatusLine line = status_line(message, kWindowLanguage);
    host_.show_status(line.shown, line.whole);
}

}  // namespace velgarin

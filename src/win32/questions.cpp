// The window's questions in task dialogs: buttons of the window's own words, whatever the
// system's language (a message box's follow the system's).
#include "win32/questions.h"

#include <commctrl.h>

#include <span>
#include <vector>

#include "win32/win32_controls.h"
#include "window/window_layout.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

struct Answer {
    int id;
    const MessageText& caption;
};

// 否 and 取消 carry the id Escape and the close box give, so that they answer them (wine's
// task dialogs take Escape only for a button of that id).
constexpr Answer kYesOrNo[] = {{IDYES, window_text("question.yes")},
                               {IDCANCEL, window_text("question.no")}};
constexpr Answer kSaveOrDiscard[] = {{IDYES, window_text("question.save")},
                                     {IDNO, window_text("question.discard")},
                                     {IDCANCEL, window_text("question.cancel")}};

// The id of the button pressed; IDCANCEL for Escape, the close box, or a dialog that could
// not be shown (which changes nothing).
int ask(HWND owner, const std::string& question, std::span<const Answer> answers) {
    const std::wstring text = wide(question);
    const std::wstring title = wide(std::string(layout::kTitle));
    std::vector<std::wstring> captions;
    for (const Answer& answer : answers)
        captions.push_back(wide(render(answer.caption, {}, kWindowLanguage)));
    std::vector<TASKDIALOG_BUTTON> buttons;
    for (std::size_t i = 0; i < answers.size(); ++i)
        buttons.push_back({answers[i].id, captions[i].c_str()});
    TASKDIALOGCONFIG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.hwndParent = owner;
    dialog.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    dialog.pszWindowTitle = title.c_str();
    dialog.pszContent = text.c_str();
    dialog.cButtons = static_cast<UINT>(buttons.size());
    dialog.pButtons = buttons.data();
    dialog.nDefaultButton = answers.front().id;
    int pressed = IDCANCEL;
    if (FAILED(::TaskDialogIndirect(&dialog, &pressed, nullptr, nullptr)))
        return IDCANCEL;
    return pressed;
}

}  // namespace

bool ask_yes_or_no(HWND owner, const std::string& question) {
    return ask(owner, question, kYesOrNo) == IDYES;
}

UnsavedChoice ask_save_or_discard(HWND owner, const std::string& question) {
    switch (ask(owner, question, kSaveOrDiscard)) {
        case IDYES:
            return UnsavedChoice::save;
        case IDNO:
            return UnsavedChoice::discard;
        default:
            return UnsavedChoice::cancel;
    }
}

}  // namespace velgarin

// The Win32 window tests' steps for a save another program holds, and for the questions' own
// buttons and keys.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "save/save_file.h"
#include "user_input.h"
#include "win32/program_start.h"
#include "window_steps.h"

namespace velgarin::win32_test {

namespace {

namespace fs = std::filesystem;

// A copy of the save beside it, opened in the window; the save is opened again, and the copy
// goes, when it does.
class OpenCopy {
  public:
    OpenCopy(Win32MainWindow& window, const std::string& save, const char* name)
        : window_(window),
          save_(save),
          copy_(fs::absolute(path_from_utf8(save)).parent_path() / path_from_utf8(name)) {
        fs::copy_file(path_from_utf8(save), copy_, fs::copy_options::overwrite_existing);
        opened_ = open_with_the_button(window, utf8_of(copy_));
    }
    ~OpenCopy() {
        window_.answer_unsaved_with(UnsavedChoice::discard);
        open_with_the_button(window_, save_);
        std::error_code ignored;
        fs::remove(copy_, ignored);
    }
    OpenCopy(const OpenCopy&) = delete;
    OpenCopy& operator=(const OpenCopy&) = delete;

    bool opened() const { return opened_; }
    const fs::path& path() const { return copy_; }

  private:
    Win32MainWindow& window_;
    std::string save_;
    fs::path copy_;
    bool opened_ = false;
};

// hold_file.exe, built beside the tests, holding a file as an antivirus or a sync client does
// (others may read it, not replace it) for a while; it is there once this is made, and the
// holder has let go once this goes.
class HeldFile {
  public:
    HeldFile(const fs::path& file, int milliseconds) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE said = nullptr;
        HANDLE says = nullptr;
        ::CreatePipe(&said, &says, &inherited, 0);
        ::SetHandleInformation(said, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdOutput = says;
        start.hStdError = says;
        std::wstring command = L"\"" + program_folder().wstring() + L"\\hold_file.exe\" \"" +
                               file.wstring() + L"\" " + std::to_wstring(milliseconds);
        PROCESS_INFORMATION holder{};
        if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &start, &holder)) {
            ::CloseHandle(holder.hThread);
            process_ = holder.hProcess;
        }
        ::CloseHandle(says);
        // "held" once it holds the file; nothing when it could not.
        char line[16] = {};
        DWORD count = 0;
        held_ = process_ && ::ReadFile(said, line, sizeof line - 1, &count, nullptr) &&
                std::string(line, count).rfind("held", 0) == 0;
        ::CloseHandle(said);
    }
    ~HeldFile() {
        if (process_) {
            ::WaitForSingleObject(process_, INFINITE);
            ::CloseHandle(process_);
        }
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool held() const { return held_; }

  private:
    HANDLE process_ = nullptr;
    bool held_ = false;
};

// A press and release of the left button posted at the point, as the mouse puts them in the
// queue.
void post_click(HWND at, POINT where) {
    const LPARAM point = MAKELPARAM(where.x, where.y);
    ::PostMessageW(at, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::PostMessageW(at, WM_LBUTTONUP, 0, point);
}

POINT tab_middle(Win32MainWindow& window, int page) {
    RECT item;
    ::SendMessageW(window.control(Id::tabs), TCM_GETITEMRECT, static_cast<WPARAM>(page),
                   reinterpret_cast<LPARAM>(&item));
    return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

bool wait_cursor_shown() {
    return ::GetCursor() == ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
}

// The question the window shows now: a dialog of this thread that the window owns.
HWND open_question(Win32MainWindow& window) {
    struct Search {
        HWND owner;
        HWND found = nullptr;
    } search{window.handle()};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND candidate, LPARAM lookup) {
            auto& search = *reinterpret_cast<Search*>(lookup);
            wchar_t class_name[16] = {};
            ::GetClassNameW(candidate, class_name, 16);
            if (::lstrcmpW(class_name, L"#32770") == 0 && ::IsWindowVisible(candidate) &&
                ::GetWindow(candidate, GW_OWNER) == search.owner)
                search.found = candidate;
            return search.found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The captions of a dialog's buttons, as another program reads them.
std::vector<std::string> button_captions(HWND dialog) {
    std::vector<std::string> captions;
    ::EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) {
            wchar_t class_name[16] = {};
            ::GetClassNameW(child, class_name, 16);
            if (::lstrcmpiW(class_name, L"Button") == 0 && ::IsWindowVisible(child))
                reinterpret_cast<std::vector<std::string>*>(found)->push_back(window_text(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&captions));
    return captions;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : " / ") + text;
    return all;
}

// While the question is open: its buttons read, then a key pressed on its focused button: a
// letter (lower case) or Escape.
std::function<bool()> answer_by_key(Win32MainWindow& window,
                                    const std::vector<std::string>& captions, WPARAM key) {
    return [&window, captions, key] {
        HWND dialog = open_question(window);
        if (!dialog)
            return false;
        if (button_captions(dialog) != captions)
            fail("the question's buttons read " + joined(button_captions(dialog)) + ", not " +
                 joined(captions));
        // A letter as the character the keyboard types, Escape as its key.
        HWND focus = ::GetFocus() ? ::GetFocus() : dialog;
        if (key == VK_ESCAPE)
            ::PostMessageW(focus, WM_KEYDOWN, key, 0);
        else
            ::PostMessageW(focus, WM_CHAR, key, 0);
        return true;
    };
}

const std::vector<std::string> kYesOrNo{"是(&Y)", "否(&N)"};
const std::vector<std::string> kSaveOrDiscard{"保存(&S)", "放弃(&D)", "取消(&C)"};

}  // namespace

// 其他's 保存 on a copy another program holds for a while: as the write retries, the window
// shows the wait cursor, greys the save buttons and says what it waits for; a click on 解锁,
// a digit typed into the gold box and a click on the 武将 tab made meanwhile do nothing, then
// or afterwards; the save goes through once the holder lets go.
bool a_held_save_takes_no_input(Win32MainWindow& window, const std::string& save) {
    OpenCopy copy(window, save, "held-by-another.sav");
    if (!copy.opened() || !click_tab(window, 3) || !type_into(window, Id::gold_edit, "777"))
        return false;
    bool busy = false;
    bool made_input = false;
    const auto during_the_write = [&] {
        if (window.status().find("正在写入存档") == std::string::npos)
            return false;
        busy = wait_cursor_shown() && !::IsWindowEnabled(window.control(Id::other_save_button)) &&
               !::IsWindowEnabled(window.control(Id::team_save_button));
        post_click(window.control(Id::unlock_button), {4, 4});
        HWND gold = window.control(Id::gold_edit);
        ::PostMessageW(gold, WM_KEYDOWN, '9', 0);
        ::PostMessageW(gold, WM_CHAR, '9', 0);
        post_click(window.control(Id::tabs), tab_middle(window, 0));
        made_input = true;
        return true;
    };
    {
        const HeldFile held(copy.path(), 1500);
        if (!held.held())
            return fail("hold_file.exe does not hold " + utf8_of(copy.path()));
        if (!while_open({during_the_write}, [&] { click(window, Id::other_save_button); }))
            return fail("the held save never said it was writing: " + window.status());
    }
    pump_for(window, 300);
    if (!busy)
        return fail("while the held save retried, the window did not show it was busy");
    if (!made_input || window.current_page() != 3 || text_of(window, Id::gold_edit) != "777")
        return fail("input made during the held save acted: page " +
                    std::to_string(window.current_page()) + ", gold " +
                    text_of(window, Id::gold_edit));
    if (window.status().rfind("已保存", 0) != 0 || window.status().find("777") == std::string::npos)
        return fail("the held save, or what came after it, says " + window.status());
    return (::IsWindowEnabled(window.control(Id::other_save_button)) && !wait_cursor_shown()) ||
           fail("after the held save the window still shows it is busy");
}

// The window's questions in its own words whatever the system's language, their keys working:
// Ctrl+Z's 是/否 (N answers it, and Escape), and unsaved changes' 保存/放弃/取消 (Escape keeps
// the typing, D drops it).
bool questions_speak_the_windows_words(Win32MainWindow& window, const std::string& save) {
    OpenCopy copy(window, save, "questions.sav");
    if (!copy.opened() || !click_tab(window, 3) || !type_into(window, Id::gold_edit, "4321") ||
        !click_save(window, Id::other_save_button, "the copy's gold"))
        return false;
    const Bytes saved = read_save_file(copy.path()).value();
    window.answer_questions_with(std::nullopt);
    for (const WPARAM key : {WPARAM{'n'}, WPARAM{VK_ESCAPE}}) {
        if (!while_open({answer_by_key(window, kYesOrNo, key)},
                        [&] { press_ctrl_z_on_the_tab(window); }))
            return fail("Ctrl+Z asked nothing: " + window.status());
        if (read_save_file(copy.path()).value() != saved)
            return fail("否 to Ctrl+Z's question restored the save");
    }
    window.answer_questions_with(true);
    window.answer_unsaved_with(std::nullopt);
    type_into(window, Id::gold_edit, "99");
    const auto reopen = [&] { open_with_the_button(window, utf8_of(copy.path())); };
    if (!while_open({answer_by_key(window, kSaveOrDiscard, VK_ESCAPE)}, reopen))
        return fail("opening over unsaved typing asked nothing");
    if (text_of(window, Id::gold_edit) != "99")
        return fail("取消 did not keep the typing");
    if (!while_open({answer_by_key(window, kSaveOrDiscard, 'd')}, reopen))
        return fail("opening again over unsaved typing asked nothing");
    return text_of(window, Id::gold_edit) == "4321" ||
           fail("放弃 left the gold box reading " + text_of(window, Id::gold_edit));
}

}  // namespace velgarin::win32_test

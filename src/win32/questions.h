#pragma once
// The window's questions, asked in task dialogs whose buttons speak the window's language.

#include <windows.h>

#include <string>

#include "window/window_controller.h"

namespace velgarin {

// 是(Y) or 否(N); Escape and the close box answer 否.
bool ask_yes_or_no(HWND owner, const std::string& question);

// 保存(S), 放弃(D) or 取消(C); Escape and the close box answer 取消.
UnsavedChoice ask_save_or_discard(HWND owner, const std::string& question);

}  // namespace velgarin

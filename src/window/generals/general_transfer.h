#pragma once
// The generals list's menu: a general exported to a file `apply` takes, a file's values
// imported into the boxes, the bonuses applied to all.

#include <functional>
#include <optional>

#include "base/result.h"
#include "window/program_state.h"
#include "window/window_controls.h"

namespace velgarin {

// What an entry of the generals list's context menu did: the line to show, nothing when the
// user cancelled its dialog or question, or why it was refused. None of them writes the save:
// what they put in the boxes is written by 保存, as anything typed there.
using MenuOutcome = Result<std::optional<Message>>;
using AskUser = std::function<bool(const Message&)>;

// 导出此武将…: the shown general as the boxes hold it (bonuses, equipment, skills, with its
// name and actor id), written to a file in the shape `velgarin-cli apply` takes.
MenuOutcome export_general(ProgramState& state, const WindowControls& controls);

// 导入到此武将…: the bonuses, equipment and skills of such a file, checked by the rules of an
// edit, into the shown general's boxes and skill list. Whose they were does not matter. When
// only the story's hold on the general's own story skills refuses it, `ask` offers the rest,
// with those skills left in their places.
MenuOutcome import_general(ProgramState& state, const WindowControls& controls, const AskUser& ask);

// 属性应用到全部武将: the six bonuses in the boxes into every listed general's, after a
// question naming how many change.
MenuOutcome apply_bonuses_to_all(ProgramState& state, const WindowControls& controls,
                                 const AskUser& ask);

}  // namespace velgarin

// The rule every number box of the pages applies to what the user types or pastes into it.
#pragma once

#include <optional>
#include <string>

#include "base/message.h"
#include "window/controls.h"

namespace velgarin {

// What a box lets a user type: whole numbers from `lowest` to `highest`.
struct BoxRange {
    long long lowest;
    long long highest;
};

// Runs on each change the user makes to the box's text; `held` is the page's text of the
// box, as it stood before the change, and then holds what the box keeps. A number past the
// range becomes its end, a grouped number its digits, and text no whole number begins with
// gives way to what the box held; partial text ("", "-") stays as typed for the next key.
// What the rule changed is returned to be shown, naming the box by `label`. Never run on
// what a load puts in a box: values are shown as stored.
std::optional<Message> number_box_typed(EditBox& box, std::string& held, BoxRange range,
                                        const Message& label);

}  // namespace velgarin

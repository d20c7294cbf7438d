// The rule of the number boxes: what a typed or pasted text becomes, and what is said of it.
#include "window/number_box.h"

#include "window/number_text.h"
#include "window/window_messages.h"

namespace velgarin {

std::optional<Message> number_box_typed(EditBox& box, std::string& held, BoxRange range,
                                        const Message& label) {
    const std::string typed = box.text();
    const BoxInput input = box_input(typed);
    // The held text goes back into the box and `held` stays unchanged, so the message quotes what
    // was typed, not what is now shown.
    if (input.kind == BoxInput::Kind::refused) {
        box.set_text(held);
        return Message(window_text("window.box-whole-numbers"), {{"box", label}, {"text", typed}});
    }
    std::string kept = input.text;
    std::optional<Message> corrected;
    // Only a complete number is held to the range; partial text passes. With a highest of 999,
    // "1,200" reads as 1200 and becomes "999".
    if (input.kind == BoxInput::Kind::number && input.value > range.highest) {
        kept = decimal_text(range.highest);
        corrected = Message(window_text("window.box-at-most"), {{"box", label}, {"limit", kept}});
    } else if (input.kind == BoxInput::Kind::number && input.value < range.lowest) {
        kept = decimal_text(range.lowest);
        corrected = Message(window_text("window.box-at-least"), {{"box", label}, {"limit", kept}});
    }
    // Written back only when different: "1,200" within range becomes "1200" without a message.
    if (kept != typed)
        box.set_text(kept);
    held = kept;
    return corrected;
}

}  // namespace velgarin

#pragma once
// The message strip's line and the whole text behind it, the line naming a file by its name
// alone so that the reason stays in sight.

#include <string>

#include "base/message.h"

namespace velgarin {

// What the one-line strip under the bottom bar shows of a message, and the whole text for
// its tooltip. A path takes most of the line and says least: the line names the file alone,
// so the reason after it stays whole.
struct StatusLine {
    std::string shown;
    std::string whole;
};
StatusLine status_line(const Message& message, Language language);

}  // namespace velgarin

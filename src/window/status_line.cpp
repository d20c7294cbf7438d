// A message with its file paths cut to their names for the strip, and whole for the tooltip.
#include "window/status_line.h"

#include "save/save_file.h"

namespace velgarin {

namespace {

Message with_file_names(Message message) {
    for (MessageArg& arg : message.args) {
        if ((arg.name == "file" || arg.name == "open") && arg.inner.empty()) {
            const std::string name = utf8_of(path_from_utf8(arg.value).filename());
            if (!name.empty())
                arg.value = name;
        }
        for (Message& inner : arg.inner)
            inner = with_file_names(std::move(inner));
    }
    return message;
}

}  // namespace

StatusLine status_line(const Message& message, Language language) {
    return {render(with_file_names(message), language), render(message, language)};
}

}  // namespace velgarin

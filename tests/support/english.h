#pragma once
// Messages read in English, as the tests compare and print them.

#include <ostream>
#include <string>

#include "base/message.h"

namespace velgarin {

// The tests read messages in English.
inline std::string english(const Message& message) {
    return render(message, Language::english);
}

inline std::ostream& operator<<(std::ostream& out, const Message& message) {
    return out << english(message);
}

}  // namespace velgarin

#pragma once
// Failures a user can cause, returned as values that carry the one line the user is shown.

#include <string>
#include <utility>
#include <variant>

#include "base/message.h"

namespace velgarin {

// A failure a user can cause (unreadable file, refused edit, failed write), carrying the
// one line the window and the command line show, each in its user's language.
struct Failure {
    Message message;
    bool io_error = false;  // the disk failed us, rather than the edit being refused
};

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(state_); }
    T& value() & { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }

    // The failure's line in English, as logs and tests read it; a front end renders
    // failure().message in its user's language.
    std::string reason() const { return render(failure().message, Language::english); }
    const Failure& failure() const { return std::get<Failure>(state_); }

  private:
    std::variant<T, Failure> state_;
};

struct Done {};
using Status = Result<Done>;

inline Status success() {
    return Done{};
}

}  // namespace velgarin

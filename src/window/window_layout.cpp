#include "window/window_layout.h"

namespace velgarin::layout {

namespace {

constexpr Control kControls[] = {
#define VELGARIN_CONTROL(id, name, kind, parent, page, left, top, width, height, text, disabled) \
    {ControlId::id, name,    Kind::kind, ControlId::parent, page, {left, top, width, height},    \
     text,          disabled},
#include "window/window_layout.def"
#undef VELGARIN_CONTROL
};

}  // namespace

static_assert(std::size(kControls) == static_cast<std::size_t>(ControlId::none));

std::span<const Control> controls() {
    return kControls;
}

const Control& control(ControlId id) {
    return kControls[static_cast<std::size_t>(id)];
}

}  // namespace velgarin::layout

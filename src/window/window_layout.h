#pragma once
// The window's layout: every control's id, kind, parent, place and text from
// window_layout.def, the title, captions and the order Tab visits.

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace velgarin::layout {

inline constexpr std::string_view kTitle = "Velgarin-存档修改器3.4";
// Where the window's frame opens the first time, on the screen's free area.
inline constexpr int kLeft = 50;
inline constexpr int kTop = 50;
// The client area at the layout's size, at 100 %: the size the window opens at the first time
// and the least it can be made, where the screen has room for it. Wide enough for the
// catalogue's longest skill name in each skill column.
inline constexpr int kClientWidth = 781;
inline constexpr int kClientHeight = 446;
inline constexpr std::array<std::string_view, 5> kPageCaptions = {"武将", "队伍", "编成所", "其他",
                                                                  "说明"};
inline constexpr std::string_view kNote =
    "部分武将，武器，技能修改后\n不显示，是因为存档中没有对\n应的数据，等剧情发展到有数\n据就可以显"
    "示出来了！！！";
inline constexpr std::string_view kOpenFilter = "存档文件（*.sav）|*.sav";
// The files the generals list's context menu writes and reads.
inline constexpr std::string_view kGeneralFileFilter = "武将文件（*.json）|*.json";
inline constexpr std::string_view kReportColumns[] = {"名称", "数量"};
// The history window (Ctrl+H, or the save path box's menu) and its buttons.
inline constexpr std::string_view kHistoryCaption = "历史版本…";
inline constexpr std::string_view kHistoryTitle = "历史版本";
inline constexpr std::string_view kRestoreVersionButton = "恢复此版本";
inline constexpr std::string_view kCloseButton = "关闭";
// What a filtered list shows when no entry matches.
inline constexpr std::string_view kNoMatch = "无匹配";

enum class Kind {
    group,
    tab,
    label,
    transparent_label,
    button,
    edit,
    list,
    combo,
    report,
    text_view,  // read-only text that scrolls
    file_dialog
};

// Every control of the window, by its row of the layout table.
enum class ControlId : int {
#define VELGARIN_CONTROL(id, ...) id,
#include "window/window_layout.def"
#undef VELGARIN_CONTROL
    none  // the parent of the window's own children
};

struct Geometry {
    int left, top, width, height;
    bool operator==(const Geometry&) const = default;
};

// One control of the window: where it sits relative to its parent (the window when the
// parent is none; the tab control, tab bar included, for the pages' groups), what it says,
// and whether it starts disabled.
struct Control {
    ControlId id;
    std::string_view name;
    Kind kind;
    ControlId parent;
    int page;  // for children of the tab control: the page that holds them
    Geometry geometry;
    std::string_view text;
    bool starts_disabled;
};

// In the order they are made, a parent before its children; row i is ControlId i.
std::span<const Control> controls();
const Control& control(ControlId id);

// The controls Tab visits, in the order it visits them, as a reader's eye goes: the tab
// control (its tab bar tops the window), then each page's controls, column by column from
// the left and each column from the top, then the controls under the tab control; after the
// last, Tab comes round to the first. Controls the user cannot see, lying outside the
// window, are not visited. Disabled controls and those of the pages not shown are listed
// too; the windows pass over them as they are.
std::vector<ControlId> tab_order();

}  // namespace velgarin::layout

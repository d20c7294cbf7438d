#pragma once

#include <array>
#include <span>
#include <string_view>

namespace velgarin::layout {

inline constexpr std::string_view kTitle = "Velgarin-存档修改器3.4";
inline constexpr int kLeft = 50;
inline constexpr int kTop = 50;
inline constexpr int kClientWidth = 631;
inline constexpr int kClientHeight = 446;
inline constexpr std::array<std::string_view, 5> kPageCaptions = {"武将", "队伍", "编成所", "其他",
                                                                  "说明"};
inline constexpr std::string_view kNote =
    "部分武将，武器，技能修改后\n不显示，是因为存档中没有对\n应的数据，等剧情发展到有数\n据就可以显"
    "示出来了！！！";
inline constexpr std::string_view kOpenFilter = "存档文件（*.sav）|*.sav";
inline constexpr std::string_view kReportColumns[] = {"名称", "数量"};
inline constexpr std::string_view kTabControl = "选择夹1";
inline constexpr std::string_view kNoteLabel = "透明标签1";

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
    file_dialog
};

struct Geometry {
    int left, top, width, height;
};

// One control of the window: where it sits relative to its parent (the window when the
// parent is empty; the tab control, tab bar included, for the pages' groups), what it says,
// and whether it starts disabled.
struct Control {
    std::string_view name;
    Kind kind;
    std::string_view parent;
    int page;  // for children of the tab control: the page that holds them
    Geometry geometry;
    std::string_view text;
    bool starts_disabled;
};

std::span<const Control> controls();

}  // namespace velgarin::layout

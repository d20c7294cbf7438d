#pragma once

#include "save/message.h"

namespace velgarin {

// The windows speak Chinese, whatever the system's language: so does the game.
inline constexpr Language kWindowLanguage = Language::chinese;

// The windows' own lines under the bottom bar, and the question of Ctrl+Z.
inline constexpr MessageText kWindowMessages[] = {
    {"window.busy", "not done: the save is still being read; try again in a moment",
     "未完成：存档还在读取中，请稍后再试"},
    {"window.saved", "saved, {count} changes: {what}", "已保存，修改 {count} 处：{what}"},
    {"window.saved-two", "saved, {count} changes: {what}; {other}",
     "已保存，修改 {count} 处：{what}；{other}"},
    {"window.saved-more", "saved, {count} changes: {what}; {other}; …",
     "已保存，修改 {count} 处：{what}；{other}；…"},
    {"window.no-change", "no value changed, nothing written", "没有数值改变，未写入存档"},
    {"window.no-history", "this save has no version from before a save yet",
     "这个存档还没有保存前的旧版本"},
    {"window.ask-restore",
     "Bring back the version kept at {time}, from before the last save?\n"
     "The file as it is now is kept as a version first.",
     "恢复最后一次保存之前的版本（{time} 保留）吗？\n当前的文件也会先保留为一个版本。"},
    {"window.restored", "the version kept at {time} is back; every page was read again",
     "已恢复 {time} 保留的版本，各页已重新读取"},
    {"window.changed-typed",
     "the save changed on disk (did the game save?); what you typed is still here, open the "
     "save again to save it",
     "存档已在磁盘上改变（游戏保存了吗？）；输入的内容仍在，要保存请重新打开存档"},
    // The generals list's context menu.
    {"window.exported", "{general} exported to {file}", "已把{general}导出到 {file}"},
    {"window.export-failed", "{file}: not exported, {reason}", "{file}：未导出，{reason}"},
    {"window.imported", "{file} is in {general}'s boxes; 保存 writes it",
     "已把 {file} 填入{general}的各栏，按保存写入存档"},
    {"window.import-shape",
     "{file}: not imported, it holds no single general (as 导出此武将… writes one)",
     "{file}：未导入，其中不是单独一位武将（导出此武将…写出的那种文件）"},
    {"window.import-refused", "{file}: not imported, {reason}", "{file}：未导入，{reason}"},
    {"window.ask-apply-all",
     "Give the bonuses {values} to all {count} generals? {changed} of them change; 保存 then "
     "writes them.",
     "把属性 {values} 应用到全部 {count} 位武将吗？其中 {changed} 位会改变，按保存后写入存档。"},
    {"window.applied-all", "bonuses given to {count} generals; 保存 writes them",
     "已把属性应用到 {count} 位武将，按保存写入存档"},
    {"window.all-have-them", "every general already has these bonuses", "全部武将已是这些属性"},
    {"window.changed-reloaded", "the game saved the file; every page was read again",
     "游戏保存了存档，各页已重新读取"},
};

consteval const MessageText& window_text(std::string_view id) {
    return find_text(kWindowMessages, id);
}

}  // namespace velgarin

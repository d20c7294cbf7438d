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
    {"window.saved-more", "saved: {what} … {count} changes in all",
     "已保存：{what}…等 {count} 处改动"},
    {"window.saved-list", "saved, {count} changes:", "已保存，修改 {count} 处："},
    {"window.not-a-number", "{box}: \"{text}\" is not a whole number; {outcome}",
     "{box}：“{text}”不是整数，{outcome}"},
    {"window.nothing-saved", "nothing was saved", "未保存"},
    {"window.nothing-exported", "nothing was exported", "未导出"},
    {"window.nothing-applied", "nothing was applied", "未应用"},
    {"window.box-of-general", "{general}'s {box}", "{general}的{box}"},
    {"window.no-change", "no value changed, nothing written", "没有数值改变，未写入存档"},
    {"window.no-history", "this save has no version from before a save yet",
     "这个存档还没有保存前的旧版本"},
    {"window.ask-restore",
     "Undo this window's last save: bring back the version kept at {time}, from before it?\n"
     "The file as it is now is kept as a version first.",
     "撤销本窗口最后一次保存，恢复保存之前的版本（{time} 保留）吗？\n"
     "当前的文件也会先保留为一个版本。"},
    {"window.nothing-to-undo", "nothing to undo: this window has not saved this file",
     "没有可撤销的保存：本窗口还没有保存过这个存档"},
    {"window.undo-file-changed",
     "not undone: the file changed after this window saved it (did the game save?); nothing "
     "was restored, and every older version is still kept (velgarin-cli history)",
     "未撤销：本窗口保存之后存档又被改写了（游戏保存了吗？）；没有恢复任何内容，旧版本仍都保留着"
     "（velgarin-cli history）"},
    {"window.restored", "the version kept at {time} is back; every page was read again",
     "已恢复 {time} 保留的版本，各页已重新读取"},
    {"window.changed-kept",
     "the game saved the file; every page was read again, and your unsaved changes are still "
     "here for 保存 to write",
     "游戏保存了存档，各页已重新读取；未保存的修改仍在，按保存写入"},
    {"window.unsaved-dropped",
     "the save was read again; the unsaved changes on {pages} were dropped",
     "已重新读取存档，{pages}页未保存的修改已放弃"},
    {"window.ask-unsaved",
     "The {pages} page holds changes that are not saved in {file}. Save them first?",
     "{pages}页有尚未保存到 {file} 的修改。先保存吗？"},
    {"window.open-not-a-save", "{file} is not a save of this game ({reason}); {open} is still open",
     "{file} 不是本游戏的存档（{reason}），未打开；当前仍是 {open}"},
    {"window.open-failed", "{reason}; not opened, {open} is still open",
     "{reason}；未打开，当前仍是 {open}"},
    {"window.reload-failed", "{reason}; the pages still show {open} as last read",
     "{reason}；各页仍是上次读取的 {open}"},
    // The generals list's context menu.
    {"window.exported", "{general} exported to {file}", "已把{general}导出到 {file}"},
    {"window.export-failed", "{file}: not exported, {reason}", "{file}：未导出，{reason}"},
    {"window.imported", "{file} is in {general}'s boxes; 保存 writes it",
     "已把 {file} 填入{general}的各栏，按保存写入存档"},
    {"window.import-shape",
     "{file}: not imported, it holds no single general (as 导出此武将… writes one)",
     "{file}：未导入，其中不是单独一位武将（导出此武将…写出的那种文件）"},
    {"window.import-refused", "{file}: not imported, {reason}", "{file}：未导入，{reason}"},
    {"window.field-skills", "skills", "技能"},
    {"window.field-skill-n", "skill {n}", "第 {n} 个技能"},
    {"window.field-bonuses", "bonuses", "属性"},
    {"window.field-equipment", "equipment", "装备"},
    {"window.field-named", "{name}", "{name}"},
    {"window.field-key", "\"{key}\" (no such field)", "“{key}”（没有这一项）"},
    {"window.ask-apply-all",
     "Give the bonuses {values} to all {count} generals? {changed} of them change; 保存 then "
     "writes them.",
     "把属性 {values} 应用到全部 {count} 位武将吗？其中 {changed} 位会改变，按保存后写入存档。"},
    {"window.applied-all", "bonuses given to {count} generals; 保存 writes them",
     "已把属性应用到 {count} 位武将，按保存写入存档"},
    {"window.all-have-them", "every general already has these bonuses", "全部武将已是这些属性"},
    {"window.typed-dropped",
     "the save was read again and holds other generals now: what was typed for them is gone",
     "存档已重新读取，其中的武将已不同：为他们输入的内容已放弃"},
    {"window.changed-reloaded", "the game saved the file; every page was read again",
     "游戏保存了存档，各页已重新读取"},
};

consteval const MessageText& window_text(std::string_view id) {
    return find_text(kWindowMessages, id);
}

}  // namespace velgarin

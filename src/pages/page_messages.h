/*
 * Holds the wording of the pages' messages in two languages and looks it up by id while the
 * program compiles. Callers pass an id to page_text and hand the row they get to a Message or
 * Failure, together with arguments named after the braces in the text. An argument can itself be a
 * Message: the roster page fills {what} of "roster.full" with the row "roster.team" and {count}
 * with 7, which reads "the team already holds 7 generals". One argument list serves both
 * languages, so the two texts of a row have to use the same placeholder names.
 */
#pragma once

#include "save/message.h"

namespace velgarin {

// What the pages and the windows' shared actions report. Quotes around a name of the save
// are the language's own: "…" in English, “…” in Chinese.
inline constexpr MessageText kPageMessages[] = {
    {"page.no-save", "no save is open", "没有打开的存档"},
    {"page.marker-missing", "the save holds no \"{what}\"", "存档中没有“{what}”"},
    {"page.marker-not-followed", "\"{what}\" is not followed by \"{value}\" as the game writes it",
     "“{what}”后面不是游戏写入的“{value}”"},
    {"load.not-a-save", "{file}: not a save file ({reason})", "{file}：不是存档文件（{reason}）"},

    {"save.not-read", "{file}: not saved, the file was not read as a save",
     "{file}：未保存，这个文件没有作为存档读入"},
    {"save.reloading", "not saved: the save is still being reloaded after the last write",
     "未保存：上次写入后存档还在重新读取"},
    {"save.not-saved", "{file}: not saved, {reason}", "{file}：未保存，{reason}"},
    {"save.not-well-formed", "the edited save would not be well-formed ({reason})",
     "修改后的存档格式将不正确（{reason}）"},
    {"save.changed-on-disk",
     "the file changed on disk since it was read (did the game save meanwhile?); open it again",
     "读入之后磁盘上的文件已被改变（游戏在此期间保存了吗？）；请重新打开"},
    {"save.also-changes", "the edit would also change {what}", "这次修改还会改变 {what}"},
    {"save.writes-otherwise", "the edit would write {what} where {field} should become {value}",
     "这次修改会写成 {what}，而 {field} 应当变为 {value}"},
    {"save.not-reached", "the edit of {field} to {value} would not reach the save",
     "把 {field} 改为 {value} 的修改没有写进存档"},

    {"general.none-selected", "no general is selected", "没有选中武将"},
    {"general.not-saved", "{general} not saved: {reason}", "{general} 未保存：{reason}"},
    {"general.bonus-unstorable", "bonus {value} cannot be stored", "加成 {value} 无法写入"},
    {"general.equipment-unstorable", "equipment id {value} cannot be stored",
     "装备编号 {value} 无法写入"},
    {"general.skill-unstorable", "skill id {value} cannot be stored", "技能编号 {value} 无法写入"},
    {"general.attributes-unwritable", "its attribute array holds a value the editor cannot rewrite",
     "它的属性数组中有本编辑器无法改写的数值"},
    {"general.equipment-unwritable", "its equipment is stored in a form the editor cannot rewrite",
     "它的装备以本编辑器无法改写的形式存储"},
    {"general.skill-id-unwritable", "its skill list holds an id the editor cannot write",
     "它的技能列表中有本编辑器无法写入的编号"},
    {"general.skills-unreadable", "its skill list could not be read", "无法读取它的技能列表"},
    {"skill.none-in-pool", "no skill is selected in the skill pool", "技能池中没有选中技能"},
    {"skill.already-has", "{general} already has {what}", "{general} 已经有 {what}"},
    {"skill.list-full", "{general} already has {count} skills; replace one instead",
     "{general} 已有 {count} 个技能，请替换其中一个"},
    {"skill.select-replaceable",
     "select a skill with an id above {limit} in {general}'s list to replace it",
     "请在 {general} 的技能列表中选中编号大于 {limit} 的技能再替换"},

    {"roster.team", "the team", "队伍"},
    {"roster.office", "the formation office", "编成所"},
    {"roster.none-in-pool", "no general is selected in the pool", "武将池中没有选中武将"},
    {"roster.already-in", "{general} is already in {what}", "{general} 已在{what}中"},
    {"roster.full", "{what} already holds {count} generals", "{what}已有 {count} 名武将"},
    {"roster.none-selected", "no general of {what} is selected", "没有选中{what}中的武将"},
    {"roster.not-saved", "{what} not saved, {reason}", "{what}未保存，{reason}"},
    {"roster.length-unreadable", "the length of {what} cannot be read", "无法读取{what}的长度"},
    {"roster.members-unreadable", "the members of {what} cannot be read", "无法读取{what}的成员"},
    {"roster.battle-length", "the battle-member list's length cannot be right",
     "出战成员列表的长度不可能正确"},
    {"unlock.nothing", "nothing unlocked, {reason}", "没有解除任何锁定，{reason}"},
    {"unlock.not-array", "\"{what}\" is not followed by an array", "“{what}”后面不是数组"},
    {"unlock.length-unreadable", "the length of \"{what}\" cannot be read",
     "无法读取“{what}”的长度"},
    {"unlock.not-integers", "the elements of \"{what}\" are not all integers",
     "“{what}”的元素不全是整数"},
    {"weapon.none-in-pool", "no weapon is selected in the pool", "武器池中没有选中武器"},
    {"weapon.size-unreadable", "the weapon stock's size cannot be read", "无法读取武器库存的数量"},
    {"weapon.unreadable", "the weapon stock cannot be read", "无法读取武器库存"},
    {"weapon.not-saved", "weapons not saved, {reason}", "武器未保存，{reason}"},

    // The windows' own lines under the bottom bar, and the question of Ctrl+Z.
    {"window.busy", "not done: the save is still being read; try again in a moment",
     "未完成：存档还在读取中，请稍后再试"},
    {"window.saved", "saved, {count} changes: {what}", "已保存，修改 {count} 处：{what}"},
    {"window.saved-two", "saved, {count} changes: {what}; {other}",
     "已保存，修改 {count} 处：{what}；{other}"},
    {"window.saved-more", "saved, {count} changes: {what}; {other}; …",
     "已保存，修改 {count} 处：{what}；{other}；…"},
    {"window.saved-refused", "saved; {reason}", "已保存；{reason}"},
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
    {"window.changed-reloaded", "the game saved the file; every page was read again",
     "游戏保存了存档，各页已重新读取"},
};

// Being consteval, this runs during compilation only: the id has to be a constant such as a string
// literal, and no search is left for run time. An id put together while the program runs cannot be
// passed here. The result is a reference to an object that lives as long as the program, so
// callers may keep it without copying; RosterPage in the roster page does so with its name member.
// Renaming an id in the table means changing the literal at its callers too.
consteval const MessageText& page_text(std::string_view id) {
    // The id is the only link between a caller and its row, and each id stands in the table once,
    // so rows can be moved or grouped freely. The lookup does not look at the placeholders: when a
    // text gains or loses one, the argument lists at its callers have to be changed by hand. For
    // example, "roster.already-in" needs both {general} and {what}, while "roster.none-in-pool"
    // takes no arguments.
    return find_text(kPageMessages, id);
}

}  // namespace velgarin

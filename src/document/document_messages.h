/*
 * Holds the document's messages as one compile-time table, each row an id, the English text and
 * the Chinese text. Callers fetch a row with document_text and pair it with values for the names
 * in braces: "load.not-a-save" with file "demo" and reason "too short" reads "demo: not a save
 * file (too short)" in English. Both texts of a row use the same names, though their order may
 * differ, so a name changed in one must be changed in the other and at the callers. Ids are
 * grouped by prefix, such as "save.", "json." and "rule.".
 */
#pragma once

#include "save/message.h"

namespace velgarin {

// What the document reports: loads, edits, their rules and their change lines. Quotes around a name
// of the save are the language's own: "…" in English, “…” in Chinese.
inline constexpr MessageText kDocumentMessages[] = {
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
    {"save.backup-failed", "{file}: cannot write the backup: {reason}",
     "{file}：无法写入备份：{reason}"},
    {"save.too-large",
     "the edited save would be {count} bytes, more than a save may hold ({limit})",
     "修改后的存档将有 {count} 字节，超过存档的上限（{limit}）"},
    {"save.also-changes", "the edit would also change {what}", "这次修改还会改变 {what}"},
    {"save.writes-otherwise", "the edit would write {what} where {field} should become {value}",
     "这次修改会写成 {what}，而 {field} 应当变为 {value}"},
    {"save.not-reached", "the edit of {field} to {value} would not reach the save",
     "把 {field} 改为 {value} 的修改没有写进存档"},

    // What a JSON of changes that cannot be taken says, naming the place in it.
    {"json.unreadable", "{file}: not JSON ({reason})", "{file}：不是 JSON（{reason}）"},
    {"json.syntax-error", "a syntax error", "语法错误"},
    {"json.cannot-read", "it cannot be read", "无法读取"},
    {"json.expected-object", "{what}: expected a JSON object", "{what}：应为 JSON 对象"},
    {"json.expected-list", "{what}: expected a list", "{what}：应为列表"},
    {"json.expected-whole", "{what}: expected a whole number", "{what}：应为整数"},
    {"json.expected-weapon", "{what}: expected an object with \"id\" and \"count\"",
     "{what}：应为含 \"id\" 和 \"count\" 的对象"},
    {"json.unknown-key", "{what}: no such key in a save's JSON (a typo?)",
     "{what}：存档的 JSON 中没有这一项（拼错了吗？）"},
    {"json.no-general", "{what}: expected a general by actor_id or name",
     "{what}：应以 actor_id 或 name 指明武将"},
    {"json.given-twice", "{what}: the same one is given twice", "{what}：同一项给了两次"},
    {"json.read-only", "it can only be {value}, as the save holds it", "它只能是存档中的 {value}"},
    {"json.refused", "{what}: {reason}", "{what}：{reason}"},

    {"general.none-selected", "no general is selected", "没有选中武将"},
    {"general.not-saved", "{general} not saved: {reason}", "{general} 未保存：{reason}"},
    {"general.skill-unstorable", "skill id {value} cannot be stored", "技能编号 {value} 无法写入"},
    {"general.skills-unreadable", "its skill list could not be read", "无法读取它的技能列表"},
    {"skill.none-in-pool", "no skill is selected in the skill pool", "技能池中没有选中技能"},
    {"skill.already-has", "{general} already has {what}", "{general} 已经有 {what}"},
    {"skill.list-full", "{general} already has {count} skills; replace one instead",
     "{general} 已有 {count} 个技能，请替换其中一个"},
    {"skill.story-kept", "{general}'s story skill {what} stays where it is (ids below {limit})",
     "{general} 的剧情技能 {what} 必须留在原位（编号小于 {limit}）"},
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

    // The rules of the pages, for every front end.
    {"rule.value-range", "{what} {value} is out of range 0..{limit}",
     "{what} {value} 超出范围 0..{limit}"},
    {"rule.bonus-range", "{general} {what} {value} is out of range 0..{limit}",
     "{general} {what} {value} 超出范围 0..{limit}"},
    {"rule.equipment-absent", "{general} {what}: id {value} is not in that kind's catalogue list",
     "{general} {what}：编号 {value} 不在这类装备的目录中"},
    {"rule.no-skill-id", "no skill has the id {value}", "没有编号为 {value} 的技能"},
    {"rule.no-skill-at", "{general} has no skill at position {value}",
     "{general} 没有第 {value} 个技能"},
    {"rule.no-member-at", "{what} has no member at position {value}",
     "{what}第 {value} 个位置没有成员"},
    {"rule.unknown-general", "unknown general {value}", "没有这个武将：{value}"},
    {"rule.general-absent", "{general} is not in the save", "存档中没有 {general}"},
    {"rule.weapon-count", "weapon {what} count {value} is out of range 1..{limit}",
     "武器 {what} 数量 {value} 超出范围 1..{limit}"},

    // The names of values in change lines and refusals.
    {"value.gold", "gold", "金钱"},
    {"value.training", "training value", "练兵值"},
    {"value.talent-cap", "talent cap", "天赋上限"},
    {"value.skills", "skills", "技能"},
    {"value.team", "team", "队伍"},
    {"value.office", "office", "编成所"},
    {"value.weapons", "weapons", "武器"},

    // What a save changed, one line each, in the user's words.
    {"change.value", "{what}: {was} -> {now}", "{what}: {was} -> {now}"},
    {"change.general-value", "{general} {what}: {was} -> {now}",
     "{general} {what}: {was} -> {now}"},
    {"change.added", "{what}: + {now}", "{what}: + {now}"},
    {"change.removed", "{what}: - {was}", "{what}: - {was}"},
    {"change.replaced", "{what} {value}: {was} -> {now}", "{what} {value}: {was} -> {now}"},
    {"change.general-added", "{general} {what}: + {now}", "{general} {what}: + {now}"},
    {"change.general-removed", "{general} {what}: - {was}", "{general} {what}: - {was}"},
    {"change.general-replaced", "{general} {what} {value}: {was} -> {now}",
     "{general} {what} {value}: {was} -> {now}"},
    {"change.battle-members", "battle members: {was} -> {now}", "出战人数: {was} -> {now}"},
    {"change.join-unlocked", "generals kept from joining: {count} unlocked",
     "不能加入的武将：解除 {count} 处锁定"},
    {"change.leave-unlocked", "generals kept from leaving: {count} unlocked",
     "不能离队的武将：解除 {count} 处锁定"},
};

// Being consteval, the lookup runs during compilation and costs nothing at run time, but the id
// must be a constant: one put together at run time does not compile. A caller with several
// possible messages therefore has to choose between finished document_text calls, not between id
// strings. The result refers to a row of the table, which has static storage, so it may be kept
// for the whole run.
consteval const MessageText& document_text(std::string_view id) {
    return find_text(kDocumentMessages, id);
}

}  // namespace velgarin

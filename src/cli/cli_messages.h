/*
 * Pairs each message id with an English and a Chinese text, in one table that cli_text searches at
 * compile time. The commands wrap the row found in a Message and give its values by placeholder
 * name: for cli.check-ok, a file a.sav and a count of 3 make "a.sav: well-formed Marshal 4.8, 3
 * streams". A value may itself be a Message, as the reason in cli.apply-usage is. The names in
 * braces must therefore agree between both texts and the call. The rows of show also carry their
 * own spacing, which is part of the layout and differs between the languages.
 */
#pragma once
// What the command line says beyond the document's messages: usage errors, summaries and the
// lines of `show`, in both languages.

#include "base/message.h"

namespace velgarin::cli {

// What the command line says beyond the document's own messages: its usage errors, refusals
// and summaries. --help stays English, as CLI11 writes it.
inline constexpr MessageText kCliMessages[] = {
    {"cli.check-ok-one", "{file}: well-formed Marshal 4.8, 1 stream",
     "{file}：格式正确的 Marshal 4.8，1 个数据流"},
    {"cli.check-ok", "{file}: well-formed Marshal 4.8, {count} streams",
     "{file}：格式正确的 Marshal 4.8，{count} 个数据流"},
    {"cli.check-malformed", "{file}: not well-formed Marshal 4.8 at {reason}",
     "{file}：不是格式正确的 Marshal 4.8，{reason}"},
    {"cli.no-change", "{file}: no value changed, nothing written", "{file}：没有数值改变，未写入"},
    {"cli.restored", "{file}: version {value} restored", "{file}：已恢复第 {value} 个版本"},
    {"cli.catalogue-write-failed", "{file}: cannot write the catalogue file: {reason}",
     "{file}：无法写入目录文件：{reason}"},
    {"cli.catalogue-not-a-file", "{file}: not written, it is not a regular file",
     "{file}：未写入，它不是普通文件"},
    {"cli.catalogue-not-replaced",
     "{file}: not replaced, it is not a catalogue table file (a save, perhaps?)",
     "{file}：未替换，它不是目录表文件（是存档吗？）"},

    {"cli.expected-key-value", "{what} {value}: expected KEY=NUMBER with KEY one of {field}",
     "{what} {value}：应为 KEY=NUMBER，KEY 是 {field} 之一"},
    {"cli.general-required", "GENERAL is required (or --all)", "需要指明武将（或 --all）"},
    {"cli.all-alone", "--all takes no GENERAL, no --replace-skill and no --remove-skill",
     "--all 不与武将、--replace-skill 或 --remove-skill 同用"},
    {"cli.generals-changed", "{count} generals changed", "修改了 {count} 名武将"},
    {"cli.apply-usage", "{save}: not changed, {reason}", "{save}：未修改，{reason}"},
    {"cli.catalogue-no-file", "--write needs the name of the file to write",
     "--write 需要要写入的文件名"},
    {"cli.edits-not-a-file", "{file}: not a file of edits (a folder, a device or a pipe?)",
     "{file}：不是修改文件（是文件夹、设备或管道吗？）"},
    {"cli.edits-too-large", "{file}: more than {limit} of edits, more than any edit needs",
     "{file}：修改内容超过 {limit}，任何修改都用不了这么多"},
    {"cli.output-lost", "the output could not be written: {reason}", "无法写出输出：{reason}"},
    {"cli.dash-argument", "{value}: not an option; if it is a file name, use -- before it",
     "{value}：不是选项；如果它是文件名，请在它前面加上 --"},
    {"cli.general-left", "{general} left as it is: {reason}", "{general} 保持不变：{reason}"},
    {"cli.given-twice", "{what}: the same field is given twice", "{what}：同一项给了两次"},
    {"cli.expected-skill-position",
     "--replace-skill {value}: expected POSITION=SKILL_ID, positions from 1",
     "--replace-skill {value}：应为 POSITION=SKILL_ID，位置从 1 数起"},
    {"cli.expected-position", "{what} {value}: expected a position, counted from 1",
     "{what} {value}：应为位置，从 1 数起"},
    {"cli.expected-general-position",
     "--replace {value}: expected POSITION=GENERAL, positions from 1",
     "--replace {value}：应为 POSITION=GENERAL，位置从 1 数起"},

    // The lines of `show` without --json.
    {"show.file", "file        {file}", "文件        {file}"},
    {"show.team", "team        {what}  (battle members {value})",
     "队伍        {what}  （出战 {value}）"},
    {"show.office", "office      {what}", "编成所      {what}"},
    {"show.party", "gold        {gold}   training {training}   talent cap {talent}",
     "金钱        {gold}   练兵值 {training}   天赋上限 {talent}"},
    {"show.read-only", "    cannot be changed: {reason}", "    无法修改：{reason}"},
    {"show.generals", "generals    LV  武 技 智 防 速 攻 | 兵 盾 盔 甲 饰 | skills",
     "武将        等级 武 技 智 防 速 攻 | 兵 盾 盔 甲 饰 | 技能数"},
    {"show.weapons", "weapons    {what}", "武器       {what}"},
};

// consteval makes every lookup happen while compiling, so the id has to be a constant: a caller
// with two texts to choose from writes two calls, as check does for one stream or several, not one
// call with an id picked at run time. The reference returned must itself be a constant expression,
// so it refers to static storage and does not dangle. A new text needs its row in kCliMessages
// before its id can be used here.
consteval const MessageText& cli_text(std::string_view id) {
    return find_text(kCliMessages, id);
}

}  // namespace velgarin::cli

/*
 * Keeps the windows' wording in one table fixed at compile time, a row being an id, its English
 * text and its Chinese text. Code asks window_text for a row by id, then passes it to render with
 * values for the names in braces and with kWindowLanguage. Both texts of a row use the same brace
 * names, though the order may differ: window.history-heading begins with {count} in English and
 * {file} in Chinese. Renaming one means changing both texts and the call that fills it. Long texts
 * are adjacent literals the compiler joins, so only the comma parts the two languages.
 */
#pragma once
// The windows' own lines under the bottom bar and their questions, in both languages; the
// windows show the Chinese row.

#include "base/message.h"

namespace velgarin {

// The windows speak Chinese, whatever the system's language: so does the game.
inline constexpr Language kWindowLanguage = Language::chinese;

// The windows' own lines under the bottom bar, and the question of Ctrl+Z.
inline constexpr MessageText kWindowMessages[] = {
    {"window.busy", "not done: the save is still being read; try again in a moment",
     "未完成：存档还在读取中，请稍后再试"},
    {"window.saving", "writing the save…", "正在写入存档…"},
    {"window.saved", "saved, {count} changes: {what}", "已保存，修改 {count} 处：{what}"},
    {"window.saved-two", "saved, {count} changes: {what}; {other}",
     "已保存，修改 {count} 处：{what}；{other}"},
    {"window.saved-more", "saved: {what} … {count} changes in all",
     "已保存：{what}…等 {count} 处改动"},
    {"window.saved-list", "saved, {count} changes:", "已保存，修改 {count} 处："},
    // A note on what the game may not take, after the line of what was done.
    {"window.then-note", "{line}; {note}", "{line}；{note}"},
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
    {"window.pane-general", "{general} (id {id})", "{general}（编号 {id}）"},
    {"window.pane-read-only", "{general} (id {id}): read-only", "{general}（编号 {id}）：只读"},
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
    {"window.ask-import-rest",
     "{file}: the story keeps {general}'s {skills} where they are, so the build cannot be taken "
     "whole. Take the rest of it, leaving those in place?",
     "{file}：剧情要求{general}的 {skills} "
     "留在原位，无法整个导入。导入其余的内容，并把它们留在原位吗？"},
    {"window.imported-rest",
     "{file} is in {general}'s boxes but for {skills}, left where they were; 保存 writes it",
     "已把 {file} 的其余内容填入{general}的各栏，{skills} 留在原位；按保存写入存档"},
    {"window.names-and", "{first}, {rest}", "{first}、{rest}"},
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
    // The history window (Ctrl+H).
    {"window.history-heading",
     "{count} versions of {file}, newest first: each is the file as it was before the save "
     "beside it; they are kept in {folder}",
     "{file} 保留的 {count} 个旧版本，最新的在前：每个版本是右边那次保存之前的存档；保存在 "
     "{folder}"},
    {"window.history-none", "{file} has no version from before a save yet",
     "{file} 还没有保存前的旧版本"},
    {"window.history-file-newer",
     "The file on disk is newer than the pages: it changed after they were last read (did the "
     "game save?)",
     "磁盘上的存档比各页新：上次读取之后它又被改写了（游戏保存了吗？）"},
    {"window.history-row", "{time}    then saved: {summary}", "{time}    之后保存：{summary}"},
    {"window.history-row-bare", "{time}", "{time}"},
    {"window.ask-restore-version",
     "Bring back this version?\n{version}\nThe file as it is now is kept as a version first.",
     "恢复这个版本吗？\n{version}\n当前的文件也会先保留为一个版本。"},
    {"window.version-gone",
     "not restored: the version kept at {time} is no longer kept (the history keeps the newest "
     "ones of each save)",
     "未恢复：{time} 保留的版本已不在历史中（每个存档只保留最新的几个版本）"},
    {"window.history-row-restore", "{time}    then brought back the version kept at {restored}",
     "{time}    之后恢复了 {restored} 保留的版本"},
    // A version's time as a player reads it; {clock} is the hour and minute.
    {"window.time-today", "today {clock}", "今天 {clock}"},
    {"window.time-yesterday", "yesterday {clock}", "昨天 {clock}"},
    {"window.time-this-year", "{month}/{day} {clock}", "{month}月{day}日 {clock}"},
    {"window.time-other-year", "{year}/{month}/{day} {clock}", "{year}年{month}月{day}日 {clock}"},
    // The 说明 page.
    {"window.help",
     "Pages\n"
     "武将: pick a general on the left; the line above the skills names him, and the boxes "
     "hold his bonuses (each 0 to {bonus}), the drop-downs his equipment, the list his skills. "
     "A general the save does not hold as the game lays one out is marked 只读 there, and his "
     "boxes are disabled. 替 puts the pool's skill in place of the selected one, 增 adds it "
     "(so does a double-click on the pool). 保存 writes the page; he stays the one shown.\n"
     "队伍 and 编成所: the team and the reserve. Pick a general in the pool on the right, then "
     "《替换 or 《增加 (or double-click it); 保存 writes the list.\n"
     "其他: gold (0 to {gold}), 练兵值 (0 to {training}), 天赋数上限 (0 to {talent}), and "
     "解锁剧情限定武将, which lifts the story's locks on generals.\n"
     "A page's 保存 button reads \"保 存 *\" while the page holds changes that are not saved. "
     "Switching pages reads the save again (the game may have saved it) and keeps every "
     "change not yet saved, on every page, until its 保存.\n"
     "\n"
     "Keys\n"
     "Ctrl+Tab / Ctrl+Shift+Tab: next / previous page.\n"
     "Ctrl+F, or typing in a list or a drop-down: the filter line; it keeps the entries whose "
     "name holds the text, whose id is the number typed, or whose pinyin starts with it, whole "
     "or as initials (zy finds 赵云); the general shown stays in the list, and \"无匹配\" "
     "says that nothing matches. Enter takes the highlighted entry, else the first match, and "
     "closes the line; Tab closes it and goes on to the next control; Escape clears it.\n"
     "Delete: takes the selected member out of the team or the reserve, or the selected skill "
     "from the general; a general the story keeps in the team, a story skill and the team's "
     "last member stay.\n"
     "Shift+F10 or the menu key: the selected list's menu (right click too). The generals "
     "list's menu exports a general's build to a file, imports one, or gives the shown "
     "bonuses to every general.\n"
     "Ctrl+Z: undoes this window's last save, while the file still holds it.\n"
     "Ctrl+H: the history: every version kept of the save.\n"
     "\n"
     "Versions\n"
     "Before each save replaces the file, the file as it was is kept as a version (the newest "
     "{kept} of each save), in {folder}. Ctrl+H, or the menu of the save path box, lists them "
     "newest first; 恢复此版本 brings one back, keeping the file as it is now as a version "
     "too. The command line does the same: velgarin-cli history SAVE, velgarin-cli restore "
     "SAVE N.",
     "各页\n"
     "武将：在左边选择武将；技能列表上方写着他的名字，各栏是他的属性增幅（每项 0 到 {bonus}），"
     "下拉框是装备，列表是技能。存档中不按游戏格式保存的武将在那里标为“只读”，各栏不可修改。"
     "“替”把技能池中选中的技能换到所选技能的位置，“增”把它加到末尾（双击技能池也是）。"
     "保存写入本页，保存后仍显示这名武将。\n"
     "队伍、编成所：队伍和编成所的武将。在右边武将池选择武将，再按《替换或《增加（或双击）；"
     "保存写入列表。\n"
     "其他：钱（0 到 {gold}）、练兵值（0 到 {training}）、天赋数上限（0 到 {talent}），以及"
     "解锁剧情限定武将。\n"
     "某页有未保存的修改时，该页的保存按钮显示为“保 存 *”。切换页面时会重新读取存档（游戏可能"
     "已保存过），所有页面上未保存的修改都会保留，直到按该页的保存。\n"
     "\n"
     "按键\n"
     "Ctrl+Tab / Ctrl+Shift+Tab：下一页 / 上一页。\n"
     "Ctrl+F，或在列表、下拉框中直接输入：显示筛选栏，只留下名称含有所输入文字、编号等于所输"
     "数字、或拼音（全拼或首字母，如 zy 找到赵云）以其开头的项；当前显示的武将始终留在列表中，"
     "没有符合的项时显示“无匹配”。回车选中高亮的项（没有则选第一个符合的项）并关闭筛选栏；"
     "Tab 关闭筛选栏并转到下一个控件；Esc 清除筛选。\n"
     "Delete：把所选武将移出队伍或编成所，或删除武将的所选技能；剧情固定在队伍中的武将、"
     "剧情技能和队伍的最后一名武将不能移除。\n"
     "Shift+F10 或菜单键：打开所选列表的菜单（右键也可以）。武将列表的菜单可以把武将导出到"
     "文件、从文件导入，或把所示属性应用到全部武将。\n"
     "Ctrl+Z：撤销本窗口最后一次保存（存档未被再次改写时）。\n"
     "Ctrl+H：历史版本：存档保留的每个旧版本。\n"
     "\n"
     "旧版本\n"
     "每次保存替换存档之前，原来的存档都会保留为一个版本（每个存档保留最新的 {kept} 个），"
     "保存在 {folder}。按 Ctrl+H，或在存档路径框的右键菜单中打开历史版本，最新的在前；"
     "“恢复此版本”会恢复所选版本，当前的文件也会先保留为一个版本。命令行同样可以："
     "velgarin-cli history 存档，velgarin-cli restore 存档 N。"},
    // What a filter line shows before anything is typed, the longest that fits its width.
    {"filter.hint", "filter: a name, an id or pinyin", "筛选：名称、编号或拼音"},
    {"filter.hint-short", "name, id or pinyin", "名称、编号或拼音"},
    {"filter.hint-shortest", "filter", "筛选"},
    // The buttons of the windows' questions, a letter marked for the keyboard.
    {"question.yes", "&Yes", "是(&Y)"},
    {"question.no", "&No", "否(&N)"},
    {"question.save", "&Save", "保存(&S)"},
    {"question.discard", "&Discard", "放弃(&D)"},
    {"question.cancel", "&Cancel", "取消(&C)"},
    // A number box's rule, on what the user types or pastes into it.
    {"window.box-at-most", "{box} is at most {limit}; changed to {limit}",
     "{box}最多 {limit}，已改为 {limit}"},
    {"window.box-at-least", "{box} is at least {limit}; changed to {limit}",
     "{box}最少 {limit}，已改为 {limit}"},
    {"window.box-whole-numbers", "{box} takes whole numbers only; \"{text}\" was not taken",
     "{box}只能填整数，“{text}”未填入"},
    // What the pointer resting on a control answers.
    {"window.tip-general", "level {level}\n{bonuses}", "等级 {level}\n{bonuses}"},
    // Under a general's values in his entry's tooltip: the list can be filtered.
    {"window.tip-filter", "(type a name, an id or pinyin to filter the list)",
     "（输入名称、编号或拼音可筛选）"},
    {"window.tip-range", "a whole number from 0 to {highest}", "可填 0 到 {highest} 的整数"},
    {"window.tip-equipment", "{slot}, id {id}", "{slot}，编号 {id}"},
    {"window.tip-id", "id {id}", "编号 {id}"},
    {"window.tip-held-general", "id {id}\n{general}", "编号 {id}\n{general}"},
    {"window.tip-absent-general", "id {id}; this save holds no such general yet",
     "编号 {id}，存档里还没有这位武将"},
    // What a roster list calls a member the catalogue names no general for.
    {"window.unknown-general", "unknown ({id})", "未知（{id}）"},
    {"window.slot-weapon", "weapon", "兵器"},
    {"window.slot-shield", "shield", "盾牌"},
    {"window.slot-helmet", "helmet", "头盔"},
    {"window.slot-armour", "armour", "盔甲"},
    {"window.slot-accessory", "accessory", "饰品"},
};

// Finds a row while compiling: consteval demands that the id be a constant expression, so an id
// put together at run time does not compile, and no search is left for the running program. To
// choose between rows at run time, call this once for each id and choose between the results, as
// shown_general_caption does with its two rows, or keep their addresses in a table, as kSlotNames
// does. Rows are found by id and not by position, so they can be moved within the table freely,
// while a changed id must be changed at its callers too.
consteval const MessageText& window_text(std::string_view id) {
    // The result refers to the row inside kWindowMessages and is no copy. That array has static
    // storage, which is what lets the reference leave a consteval call and lets callers take its
    // address in a constexpr table. A row copied into a local here could not be returned this way.
    return find_text(kWindowMessages, id);
}

}  // namespace velgarin

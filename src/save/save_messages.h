/*
 * Pairs a short id with one sentence in each language, and hands the pair to callers that build a
 * Message or a Failure from it. The words in braces are filled from the name and value pairs given
 * beside the text: the lock code passes "file" for "lock.busy", and "file" with "reason" for
 * "lock.cannot". A placeholder renamed here must therefore be renamed in both languages and at the
 * callers that fill it. A reason may itself be a message, as when a failed folder lock is wrapped
 * in "lock.cannot".
 */
#pragma once
// What reading, locking, writing and keeping a save can tell the user, in both languages.

#include "base/message.h"

namespace velgarin {

// What reading, checking, writing and keeping a save can report.
inline constexpr MessageText kSaveMessages[] = {
    {"read.no-such-file", "{file}: no such file", "{file}：文件不存在"},
    {"read.cannot-read", "{file}: cannot be read: {reason}", "{file}：无法读取：{reason}"},
    {"read.open-failed", "open failed", "打开失败"},
    {"read.is-folder", "{file}: is a folder, not a save file", "{file}：这是文件夹，不是存档文件"},
    {"read.not-regular", "{file}: is not a regular file", "{file}：不是普通文件"},
    {"read.too-large", "{file}: {count} bytes is far larger than any save (the limit is {limit})",
     "{file}：{count} 字节，远大于任何存档（上限为 {limit}）"},
    {"read.changed-while-reading", "{file}: changed while it was being read",
     "{file}：读取期间文件被改变"},

    // The operating system's own words, in the language it speaks.
    {"system-error", "{reason}", "{reason}"},
    {"lock.busy", "{file}: not written, another editor is saving it; try again in a moment",
     "{file}：未写入，另一个编辑器正在保存它；请稍后再试"},
    {"lock.cannot", "{file}: not written, its folder cannot be locked ({reason})",
     "{file}：未写入，无法锁定它所在的文件夹（{reason}）"},
    {"write.gone", "{file}: not written, the file has gone ({reason})",
     "{file}：未写入，文件已不存在（{reason}）"},
    // The file is there, but the system could not say where it lies.
    {"write.unknown-path",
     "{file}: not written, the system cannot say where the file lies ({reason})",
     "{file}：未写入，系统查不到该文件所在的位置（{reason}）"},
    {"write.not-regular", "{file}: not written, it is not a regular file",
     "{file}：未写入，它不是普通文件"},
    {"write.read-only", "{file}: not written, the file is read-only",
     "{file}：未写入，文件是只读的"},
    {"write.failed", "{file}: not written: {reason}", "{file}：未写入：{reason}"},
    {"write.held",
     "another program is using the file (often an antivirus or a sync client such as "
     "OneDrive); try again once it lets go ({reason})",
     "另一个程序正在使用该文件（常见的是杀毒软件或 OneDrive "
     "等同步程序）；请等它释放后再试（{reason}）"},
    {"write.cannot-create", "cannot create a file in {file}: {reason}",
     "无法在 {file} 中创建文件：{reason}"},
    {"history.cannot-make-folder", "cannot make the history folder {file}: {reason}",
     "无法创建历史版本文件夹 {file}：{reason}"},
    {"history.cannot-keep", "cannot keep the save's current version in {file}: {reason}",
     "无法在 {file} 中保留存档的当前版本：{reason}"},
    {"history.cannot-create", "cannot create {file}", "无法创建 {file}"},
    {"history.unknown-file", "the new file {file} cannot be looked up", "无法查看新文件 {file}"},
    {"history.summary-lost",
     "the save's replaced version is kept in {file}, but not its summary line: {reason}",
     "存档被替换的版本已保留在 {file}，但它的说明行未能保存：{reason}"},
    {"history.no-version", "{file}: no version {value} is kept ({count} are)",
     "{file}：没有保留第 {value} 个版本（共保留了 {count} 个）"},
    {"history.not-well-formed",
     "{file}: not restored, version {value} is not a well-formed save ({reason})",
     "{file}：未恢复，第 {value} 个版本不是格式正确的存档（{reason}）"},
    {"write.backup-failed", "{file}: cannot write the backup: {reason}",
     "{file}：无法写入备份：{reason}"},
    {"history.no-folder",
     "{file}: no folder to keep the version it replaces in (no home folder); save with "
     "--no-history",
     "{file}：没有存放被替换版本的文件夹（没有主文件夹）；请用 --no-history 保存"},
    {"history.not-restored", "{file}: not restored, {reason}", "{file}：未恢复，{reason}"},

};

// Being consteval, this runs while the caller is compiled, so the id has to be a constant such as
// a literal: an id picked at run time does not compile, and no table search is left in the running
// program. Code that must choose between messages calls this once per branch, as the replace does
// for "write.held" and "system-error".
consteval const MessageText& save_text(std::string_view id) {
    // The reference stays good after the call because the table has static storage, and its inline
    // definition makes it one object for the whole program.
    return find_text(kSaveMessages, id);
}

}  // namespace velgarin

/*
 * Holds the texts for refusing a table file as one constant array and finds them by id while the
 * program is compiled. The entry catalogue.not-a-table is the outer sentence; the others are
 * reasons that go into its {reason} slot, and some of them take {value} or {what} of their own.
 */
#pragma once
// Why a table file beside the window could not be read, in both languages.

#include "base/message.h"

namespace velgarin {

// Why a catalogue file was not read.
inline constexpr MessageText kCatalogueMessages[] = {
    {"catalogue.not-a-table", "{file}: not a catalogue file: {reason}",
     "{file}：不是目录文件：{reason}"},
    {"catalogue.short-header", "shorter than its header", "比文件头还短"},
    {"catalogue.no-signature", "no QXTB signature", "没有 QXTB 标记"},
    {"catalogue.unknown-version", "unknown version", "版本未知"},
    {"catalogue.record-count", "inconsistent record count", "记录数前后不一致"},
    {"catalogue.short-records", "records too short for their numbers", "记录短得放不下编号"},
    {"catalogue.field-count", "implausible field count", "字段数不合理"},
    {"catalogue.size", "size does not match its record count and length",
     "文件大小与记录数和记录长度不符"},
    {"catalogue.field-not-text", "field {value} is not text", "第 {value} 个字段不是文本"},
    {"catalogue.field-outside", "field {value} lies outside the record",
     "第 {value} 个字段超出了记录"},
    {"catalogue.field-unnamed", "field {value} has no readable name",
     "第 {value} 个字段没有可读的名称"},
    {"catalogue.not-gbk", "record {value} field {what} is not GBK text",
     "第 {value} 条记录的字段 {what} 不是 GBK 文本"},
};

// Being consteval, the lookup runs in the compiler, so the id must be a constant at the call.
consteval const MessageText& catalogue_text(std::string_view id) {
    return find_text(kCatalogueMessages, id);
}

}  // namespace velgarin

/*
 * A table pairs each message id with its English and Chinese text, and a compile-time lookup turns
 * an id into its row. The walk and the tree wrap that row in a Message together with named values,
 * which take the place of the braced names in the text. The result travels as the reason in a
 * MarshalFault and ends up in the verdict.
 */
#pragma once
// The messages of the Marshal format: why a stream is not well-formed, what part of a value
// was cut short, why a splice cannot be made.

#include "base/message.h"

namespace velgarin {

// Both texts of a row use the same braced names, and a caller passes its values under those names,
// so renaming one means changing both texts and each caller. With limit given as 1000,
// "marshal.too-deep" reads "values nested deeper than 1000". The part rows are fragments that must
// read well inside another row: "array length" put for {what} in "marshal.negative" gives
// "negative array length".
inline constexpr MessageText kMarshalMessages[] = {
    {"splice.outside", "an edit lies outside the save", "有一处修改超出了存档的范围"},
    {"splice.overlap", "two edits overlap in the save", "存档中有两处修改互相重叠"},

    {"marshal.fault", "offset {offset}: {reason}", "第 {offset} 字节处：{reason}"},
    {"marshal.empty", "the file is empty", "文件是空的"},
    {"marshal.ends-inside", "file ends inside {what}", "文件在{what}中途结束"},
    {"marshal.negative", "negative {what}", "{what}为负数"},
    {"marshal.runs-past-end", "{what} of {count} bytes runs past the end of the file",
     "{count} 字节的{what}超出了文件末尾"},
    {"marshal.too-short", "not a Marshal 4.8 stream (too short for the version)",
     "不是 Marshal 4.8 数据流（短得放不下版本号）"},
    {"marshal.version", "not a Marshal 4.8 stream (version bytes {value})",
     "不是 Marshal 4.8 数据流（版本字节为 {value}）"},
    {"marshal.symbol-link-past", "symbol link {value} points past the {count} symbols seen",
     "符号引用 {value} 超出了已出现的 {count} 个符号"},
    {"marshal.symbol-after-i", "expected a symbol after I", "I 之后应当是符号"},
    {"marshal.expected-symbol", "expected a symbol, found type byte {value}",
     "应当是符号，却是类型字节 {value}"},
    {"marshal.too-deep", "values nested deeper than {limit}", "数值嵌套超过 {limit} 层"},
    {"marshal.object-link-past", "object link {value} points past the {count} objects seen",
     "对象引用 {value} 超出了已出现的 {count} 个对象"},
    {"marshal.unknown-type", "unknown type byte {value}", "未知的类型字节 {value}"},
    {"marshal.bignum-sign", "bignum sign is neither + nor -", "大整数的符号既不是 + 也不是 -"},
    {"marshal.bignum-past-end", "bignum runs past the end of the file", "大整数超出了文件末尾"},
    {"marshal.too-many-values", "more than {limit} values, more than the editor reads",
     "数值超过 {limit} 个，超出本编辑器能读取的范围"},

    // The parts of a value the checker names when one is cut short or out of bounds.
    {"marshal.part.version", "the version", "版本号"},
    {"marshal.part.value", "a value", "数值"},
    {"marshal.part.integer", "an integer", "整数"},
    {"marshal.part.a-symbol", "a symbol", "符号"},
    {"marshal.part.symbol", "symbol", "符号名"},
    {"marshal.part.symbol-link", "symbol link", "符号引用"},
    {"marshal.part.object-link", "object link", "对象引用"},
    {"marshal.part.ivar-count", "instance variable count", "实例变量个数"},
    {"marshal.part.array-length", "array length", "数组长度"},
    {"marshal.part.hash-size", "hash size", "哈希大小"},
    {"marshal.part.string", "string", "字符串"},
    {"marshal.part.float", "float", "浮点数"},
    {"marshal.part.regexp", "regexp", "正则表达式"},
    {"marshal.part.regexp-options", "the regexp options", "正则表达式选项"},
    {"marshal.part.class-name", "class name", "类名"},
    {"marshal.part.module-name", "module name", "模块名"},
    {"marshal.part.user-data", "user-defined data", "自定义数据"},
    {"marshal.part.bignum", "a bignum", "大整数"},
    {"marshal.part.bignum-length", "bignum length", "大整数长度"},
};

// Being consteval, this takes only an id known at compile time; one put together at run time does
// not compile. The reference it returns is to an object of static storage, so it stays valid after
// the call.
consteval const MessageText& marshal_text(std::string_view id) {
    return find_text(kMarshalMessages, id);
}

}  // namespace velgarin

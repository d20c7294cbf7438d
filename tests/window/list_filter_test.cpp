// A list's filter keeps entries by name, id or pinyin.
#include "window/list_filter.h"

#include <gtest/gtest.h>

namespace velgarin {
namespace {

TEST(ListFilter, KeepsByNameIdOrPinyin) {
    const struct {
        const char* typed;
        const char* name;
        long long id;
        bool kept;
    } rows[] = {
        {"", "赵云", 5, true},
        {"   ", "赵云", 5, true},
        {"zy", "赵云", 5, true},
        {"ZY", "赵云", 5, true},
        {"zhaoyun", "赵云", 5, true},
        {"zhao yun", "赵云", 5, true},
        {" zhao", "赵云", 5, true},
        {"zhaoyunx", "赵云", 5, false},
        {"yun", "赵云", 5, false},  // pinyin only from the start
        {"zz", "赵云", 5, false},
        {"zy", "张飞", 4, false},
        {"zf", "张飞", 4, true},
        {"云", "赵云", 5, true},
        {"火", "柴火计〖策略〗", 60, true},
        {"chj", "柴火计〖策略〗", 60, true},
        {"策略", "柴火计〖策略〗", 60, true},
        {"5", "赵云", 5, true},
        {"05", "赵云", 5, true},
        {"15", "赵云", 5, false},
        {"11", "短剑", 11, true},
        {"11", "短剑·锻", 12, false},
        {"djd", "短剑·锻", 12, true},
        {"-1", "赵云", 5, false},
        {"z1", "赵云", 5, false},
        {"99999999999999999999", "赵云", 5, false},
        {"lvbu", "吕布", 48, true},  // v for ü, as pinyin keyboards take it
        {"lubu", "吕布", 48, true},
        {"ｚｙ", "赵云", 5, true},  // full width, as an input method types in that mode
        {"５", "赵云", 5, true},
        {"\u3000zy\u3000", "赵云", 5, true},
        {"ｚｚ", "赵云", 5, false},
        {"dlz", "地灵杖", 0, true},  // 地 read as di in a name, though ICU reads it de
        {"scj", "三重剑", 91, true},
        {"szj", "三重剑", 91, true},
        {"zgl", "诸葛亮", 999, false},  // no such name in the catalogue: no pinyin
        {"zy", "Zhao Yun", 5, false},
        {"yun", "Zhao Yun", 5, true},
        // An entry told from its namesakes by its id keeps its name's pinyin and the id.
        {"hf", "豪风〖将技〗 #406", 406, true},
        {"haofeng", "豪风〖将技〗 #406", 406, true},
        {"406", "豪风〖将技〗 #406", 406, true},
        {"#406", "豪风〖将技〗 #406", 406, true},
        {"407", "豪风〖将技〗 #406", 406, false},
        {"未知", "未知（118）", 118, true},
        {"118", "未知（118）", 118, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(filter_keeps(row.typed, row.name, row.id), row.kept)
            << '"' << row.typed << "\" on " << row.name;
    }
}

}  // namespace
}  // namespace velgarin

#pragma once
// Whether a long list's filter keeps an entry: by its name, its id or its pinyin.

#include <string_view>

namespace velgarin {

// Whether the text typed into a long list's filter keeps an entry: its name holds the text,
// its id is the number typed, or one of its name's pinyin readings starts with the letters
// typed, whole ("zhaoyun", "zhao yun") or as initials ("zy"). Letters match in either case;
// text of nothing but spaces keeps every entry. `name` is the entry as its list shows it,
// with the id that tells it from a namesake, if any.
bool filter_keeps(std::string_view typed, std::string_view name, long long id);

}  // namespace velgarin

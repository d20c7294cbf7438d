// The cursor's symbols named back from their links, and a value read again without
// renumbering what follows.
#include "marshal/marshal_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velgarin {
namespace {

// Every stream of `bytes` is an array of symbols; an encoded symbol's instance variables are
// symbols with `true`. Gives the name of each symbol as read, links turned back into names.
std::vector<std::string> names_read(const Bytes& bytes) {
    MarshalCursor in(bytes);
    std::vector<std::string> names;
    const auto read_symbol = [&] {
        const MarshalCursor::Symbol symbol = in.symbol();
        names.emplace_back(in.name(symbol.index));
        return symbol;
    };
    while (!in.at_end()) {
        in.start_stream();
        EXPECT_EQ(in.type(), '[');
        for (std::size_t n = in.count(marshal_part("array-length")); n > 0; --n) {
            if (!read_symbol().encoded)
                continue;
            for (std::size_t k = in.count(marshal_part("ivar-count")); k > 0; --k) {
                read_symbol();
                EXPECT_EQ(in.type(), 'T');
            }
        }
    }
    return names;
}

TEST(MarshalCursor, TurnsEachSymbolLinkBackIntoItsName) {
    Bytes long_name{4, 8, '[', 7, ':', 0x01, 200};
    long_name.insert(long_name.end(), 200, 'x');
    long_name.insert(long_name.end(), {';', 0});
    const struct {
        const char* what;
        Bytes bytes;
        std::vector<std::string> names;
    } rows[] = {
        {"each stream links to its own symbols",
         {4, 8, '[', 7, ':', 6, 'a', ';', 0, 4, 8, '[', 7, ':', 6, 'b', ';', 0},
         {"a", "a", "b", "b"}},
        {"an encoded symbol is numbered before its instance variables",
         {4, 8, '[', 8, 'I', ':', 6, 's', 6, ':', 6, 'E', 'T', ';', 6, ';', 0},
         {"s", "E", "E", "s"}},
        {"a name longer than a one-byte length",
         long_name,
         {std::string(200, 'x'), std::string(200, 'x')}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(names_read(row.bytes), row.names) << row.what;
}

// A comparison reads a value it has passed once more (a hash key, for a path) and comes back:
// what was counted on the way is forgotten, so later symbols and objects keep their numbers.
TEST(MarshalCursor, ReadsAValueAgainAndComesBack) {
    const Bytes bytes{4, 8, '[', 8, ':', 6, 'a', '"', 6, 'x', ':', 6, 'b'};
    MarshalCursor in(bytes);
    in.start_stream();
    in.type();
    in.new_object();
    in.count(marshal_part("array-length"));
    const std::size_t key_at = in.at();
    in.symbol();
    const MarshalCursor::Mark was = in.mark();

    in.rewind({key_at, was.symbols, was.objects});
    EXPECT_EQ(in.name(in.symbol().index), "a");
    in.type();
    in.new_object();
    in.run(marshal_part("string"));
    in.rewind(was);

    in.type();
    EXPECT_EQ(in.new_object(), 1u);
    in.run(marshal_part("string"));
    const MarshalCursor::Symbol b = in.symbol();
    EXPECT_EQ(b.index, 1u);
    EXPECT_EQ(in.name(b.index), "b");
    EXPECT_TRUE(in.at_end());
}

}  // namespace
}  // namespace velgarin

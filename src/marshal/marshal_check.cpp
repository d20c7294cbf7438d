// The well-formed check is the one walk with a sink that keeps nothing.
#include "marshal/marshal_check.h"

#include "marshal/marshal_walk.h"

namespace velgarin {
namespace {

// Keeps nothing: the cursor's checks are the whole verdict.
struct NoSink {
    static constexpr bool kRecords = false;
    std::size_t open(std::uint8_t, std::size_t) { return 0; }
    void object(std::size_t, std::size_t) {}
    void link(std::size_t, std::size_t) {}
    void integer(std::size_t, std::int64_t) {}
    void symbol(std::size_t, std::size_t, std::string_view) {}
    void packed(std::size_t) {}
    std::optional<std::size_t> known_integers(std::size_t, std::size_t) { return std::nullopt; }
    void close(std::size_t, std::size_t) {}
    void stream(std::size_t) {}
};

}  // namespace

MarshalVerdict check_marshal(ByteView bytes) {
    NoSink sink;
    return walk_streams(bytes, sink);
}

Message describe(const MarshalFault& fault) {
    return Message(marshal_text("marshal.fault"),
                   {{"offset", fault.offset}, {"reason", fault.reason}});
}

}  // namespace velgarin

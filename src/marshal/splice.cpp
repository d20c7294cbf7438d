// Splices checked to stay apart and inside the image, then placed in one pass over it.
#include "marshal/splice.h"

#include <algorithm>

#include "marshal/marshal_messages.h"

namespace velgarin {

Result<Bytes> apply_splices(ByteView image, std::vector<Splice> splices) {
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.at < b.at; });
    std::size_t from = 0;  // the image bytes before this are placed
    long long growth = 0;
    for (const Splice& splice : splices) {
        if (splice.at > image.size() || splice.length > image.size() - splice.at)
            return Failure{marshal_text("splice.outside")};
        if (splice.at < from)
            return Failure{marshal_text("splice.overlap")};
        from = splice.at + splice.length;
        growth +=
            static_cast<long long>(splice.bytes.size()) - static_cast<long long>(splice.length);
    }
    // One pass over the image, whatever the number of splices: a save can be large. Copied
    // run by run into a buffer made at its size (and not zeroed first): a vector's insert with
    // this allocator would go byte by byte.
    Bytes result(static_cast<std::size_t>(static_cast<long long>(image.size()) + growth));
    std::uint8_t* out = result.data();
    from = 0;
    for (const Splice& splice : splices) {
        out = std::copy(image.data() + from, image.data() + splice.at, out);
        out = std::copy(splice.bytes.begin(), splice.bytes.end(), out);
        from = splice.at + splice.length;
    }
    std::copy(image.data() + from, image.data() + image.size(), out);
    return result;
}

KeptBytes::KeptBytes(std::size_t image_size, const std::vector<Splice>& splices) {
    std::vector<const Splice*> sorted;
    for (const Splice& splice : splices)
        sorted.push_back(&splice);
    std::sort(sorted.begin(), sorted.end(),
              [](const Splice* a, const Splice* b) { return a->at < b->at; });
    std::size_t from = 0;  // in the image
    long long moved = 0;
    const auto keep = [&](std::size_t to) {
        runs_.push_back({static_cast<std::size_t>(static_cast<long long>(from) + moved),
                         static_cast<std::size_t>(static_cast<long long>(to) + moved), moved});
    };
    for (const Splice* splice : sorted) {
        keep(splice->at);
        moved +=
            static_cast<long long>(splice->bytes.size()) - static_cast<long long>(splice->length);
        from = splice->at + splice->length;
    }
    keep(image_size);
}

std::optional<std::size_t> KeptBytes::earlier_at(std::size_t at, std::size_t end) const {
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), at,
                                        [](std::size_t a, const Run& run) { return a < run.from; });
    if (after == runs_.begin() || end > std::prev(after)->to || at >= end)
        return std::nullopt;
    return static_cast<std::size_t>(static_cast<long long>(at) - std::prev(after)->moved);
}

}  // namespace velgarin

#include <cstdlib>

#include "catalogue/catalogue.h"
#include "fuzz_target.h"
#include "page_harness.h"
#include "save/markers.h"
#include "save/search.h"

namespace {

// The one pass over the image finds every marker exactly where a search of its own would.
void check_markers(velgarin::ByteView image) {
    using namespace velgarin;
    const MarkerTable table = relocate_markers(image);
    for (std::size_t i = 0; i < kMarkerCount; ++i) {
        const auto marker = static_cast<Marker>(i);
        const std::string_view pattern = marker_pattern(marker);
        const ByteView wanted(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                              pattern.size());
        if (table[marker] != find_bytes(image, wanted))
            std::abort();
    }
}

// The one pass for every general's record finds each where a search for it alone would.
void check_record_starts(velgarin::ByteView image) {
    using namespace velgarin;
    std::vector<Bytes> patterns;
    for (const CatalogueGeneral& general : builtin_catalogue().generals)
        patterns.push_back(hex_to_bytes(general.record_pattern));
    const std::uint8_t object[] = {0x6F};
    const std::vector<Found> found = find_anchored_each(image, patterns, 5, -6, ByteView(object));
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (found[i] != find_anchored_before(image, builtin_catalogue().generals[i].record_pattern,
                                             5, -6, "6F"))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_markers(velgarin::ByteView(data, size));
    check_record_starts(velgarin::ByteView(data, size));
    velgarin::fuzz::LoadedBytes loaded(data, size);
    return 0;
}

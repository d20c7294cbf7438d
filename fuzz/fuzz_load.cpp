#include <cstdlib>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_markers(velgarin::ByteView(data, size));
    velgarin::fuzz::LoadedBytes loaded(data, size);
    return 0;
}

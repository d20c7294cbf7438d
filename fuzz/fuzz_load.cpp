#include "fuzz_target.h"
#include "page_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velgarin::fuzz::LoadedBytes loaded(data, size);
    return 0;
}

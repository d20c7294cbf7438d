// Arbitrary bytes through the well-formed check: a verdict every time, a fault inside the input.
#include "fuzz_target.h"
#include "marshal/marshal_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velgarin::MarshalVerdict verdict =
        velgarin::check_marshal(velgarin::ByteView(data, size));
    if (!verdict.well_formed() && verdict.fault->offset > size)
        __builtin_trap();
    return 0;
}

#pragma once
// The check every write passes before a save is replaced: whole Marshal 4.8 streams, or the
// offset and reason of the first fault.

#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/message.h"

namespace velgarin {

struct MarshalFault {
    std::size_t offset;  // 0-based offset of the byte where the fault was seen
    Message reason;
};

struct MarshalVerdict {
    std::size_t streams = 0;  // complete streams read before the fault, or all of them
    std::optional<MarshalFault> fault;

    bool well_formed() const { return !fault; }
};

// Is the file one or more consecutive Marshal 4.8 streams, each one complete value with
// every link pointing backwards inside its own stream and nothing left over? Games of this
// engine dump several values one after another into one save.
MarshalVerdict check_marshal(ByteView bytes);

Message describe(const MarshalFault& fault);

}  // namespace velgarin

#pragma once
// An image the tests write straight through the save writer, checked the way an edit's is.

#include <gtest/gtest.h>

#include "save/write_back.h"

namespace velgarin::test {

inline WellFormed well_formed(ByteView image) {
    Result<WellFormed> checked = check_well_formed(image);
    EXPECT_TRUE(checked.ok()) << checked.reason();
    return checked.value();
}

}  // namespace velgarin::test

#include "no_memory.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(CatchNoMemory, PassesTheResultOn) {
  for (int result : {RC_OK, 17, RC_BAD_ELEMENT}) EXPECT_EQ(CatchNoMemory([result] { return result; }), result);
}

TEST(CatchNoMemory, AFailedAllocationBecomesItsCode) {
  EXPECT_EQ(CatchNoMemory([]() -> int { throw std::bad_alloc(); }), RC_NO_MEMORY);
  EXPECT_EQ(CatchNoMemory([]() -> int { throw std::bad_array_new_length(); }), RC_NO_MEMORY);
}

// Only allocation failures are turned into a code; other faults still reach the caller.
TEST(CatchNoMemory, OtherExceptionsPass) {
  EXPECT_THROW(CatchNoMemory([]() -> int { throw std::runtime_error("other"); }), std::runtime_error);
}

}  // namespace

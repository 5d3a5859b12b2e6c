// Operations that report a failed allocation as a result code instead of an exception.
#pragma once

#include <new>
#include <utility>

#include "result_codes.h"

// The result of work(), or RC_NO_MEMORY when an allocation on the way fails.
template <typename Work>
int CatchNoMemory(Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    return RC_NO_MEMORY;
  }
}

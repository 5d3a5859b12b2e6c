// Stands in for a machine short of memory: while an AllocationLimit lives, operator new
// refuses every block larger than its limit with std::bad_alloc. Only test programs that
// link allocation_limit.cpp, which replaces the global operator new, have it.
#pragma once

#include <cstddef>

class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t largestBlock);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  std::size_t previous_;
};

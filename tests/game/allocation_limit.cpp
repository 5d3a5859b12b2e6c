/*
 * Replaces the global allocation functions so that any block larger than the current limit throws
 * std::bad_alloc. Each AllocationLimit swaps its limit in and puts the previous one back when
 * destroyed, so limits nest when they end in reverse order.
 */
#include "allocation_limit.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Starts at the largest size_t, so no request is refused until a limit is set.
std::atomic<std::size_t> g_largestBlock{std::numeric_limits<std::size_t>::max()};

void* Allocate(std::size_t size) {
  if (size > g_largestBlock.load(std::memory_order_relaxed)) throw std::bad_alloc();
  // A zero-byte request still asks malloc for one byte, so a null return always means failure.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

AllocationLimit::AllocationLimit(std::size_t largestBlock) : previous_(g_largestBlock.exchange(largestBlock)) {}

AllocationLimit::~AllocationLimit() { g_largestBlock.store(previous_); }

// Every plain and nothrow form is replaced, so that each block is freed by the same
// allocator that gave it.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms turn the same refusal into a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

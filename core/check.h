// Checks of the rules core's own invariants. Debug and sanitizer builds stop at the first
// broken one, where it happens; release builds compile them out.
#pragma once

#if defined(XQ_CORE_CHECKS) || !defined(NDEBUG)
constexpr bool kCoreChecks = true;
#else
constexpr bool kCoreChecks = false;
#endif

[[noreturn]] void CoreCheckFailed(const char* condition, const char* file, int line);

// The condition is still compiled in release builds, so it cannot rot, but never evaluated.
#define XQ_CHECK(condition) (kCoreChecks && !(condition) ? CoreCheckFailed(#condition, __FILE__, __LINE__) : void(0))

// A set of squares in two 45-bit halves: ranks 0-4 in the low half (bit = square),
// ranks 5-9 in the high half (bit = FlipRank(square)).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "types.h"

// The mask for the 45 square bits of one half.
inline constexpr std::uint64_t HALF_MASK = 0x1FFFFFFFFFFFULL;

struct Bitboard {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;

  constexpr Bitboard() = default;
  constexpr Bitboard(std::uint64_t low, std::uint64_t high) : lo(low), hi(high) {}

  constexpr bool Empty() const { return (lo | hi) == 0; }
  constexpr explicit operator bool() const { return !Empty(); }
  constexpr bool operator==(const Bitboard&) const = default;

  constexpr Bitboard operator&(Bitboard b) const { return {lo & b.lo, hi & b.hi}; }
  constexpr Bitboard operator|(Bitboard b) const { return {lo | b.lo, hi | b.hi}; }
  constexpr Bitboard operator^(Bitboard b) const { return {lo ^ b.lo, hi ^ b.hi}; }
  // The complement is masked per half so the unused upper bits stay clear. Empty, == and
  // PopCount128 count on those bits being zero.
  constexpr Bitboard operator~() const { return {~lo & HALF_MASK, ~hi & HALF_MASK}; }
  constexpr Bitboard& operator&=(Bitboard b) { return *this = *this & b; }
  constexpr Bitboard& operator|=(Bitboard b) { return *this = *this | b; }
  constexpr Bitboard& operator^=(Bitboard b) { return *this = *this ^ b; }
};

namespace detail {
constexpr std::array<Bitboard, SQUARE_NB> MakeSquareBB() {
  std::array<Bitboard, SQUARE_NB> t{};
  for (Square s = 0; s < SQUARE_NB; ++s)
    t[s] = s < 45 ? Bitboard(1ULL << s, 0) : Bitboard(0, 1ULL << FlipRank(s));
  return t;
}
inline constexpr std::array<Bitboard, SQUARE_NB> kSquareBB = MakeSquareBB();
}  // namespace detail

// s must be a board square, since the table has SQUARE_NB entries.
constexpr Bitboard SquareBB(Square s) { return detail::kSquareBB[s]; }
constexpr Bitboard AllButBB(Square s) { return ~SquareBB(s); }

constexpr Bitboard operator&(Bitboard b, Square s) { return b & SquareBB(s); }
constexpr Bitboard operator|(Bitboard b, Square s) { return b | SquareBB(s); }
constexpr Bitboard operator^(Bitboard b, Square s) { return b ^ SquareBB(s); }
constexpr Bitboard& operator|=(Bitboard& b, Square s) { return b |= SquareBB(s); }
constexpr Bitboard& operator^=(Bitboard& b, Square s) { return b ^= SquareBB(s); }
constexpr bool Contains(Bitboard b, Square s) { return !(b & s).Empty(); }

// First square in scan order: the low half by ascending square, then ranks 9 down to 5.
constexpr Square Lsb128(Bitboard b) {
  if (b.lo) return std::countr_zero(b.lo);
  // countr_zero gives the high half's flipped index, and FlipRank turns that back into a square.
  if (b.hi) return FlipRank(std::countr_zero(b.hi));
  return SQ_NONE;
}

constexpr Square PopLsb128(Bitboard& b) {
  if (b.lo) {
    Square s = std::countr_zero(b.lo);
    // Subtracting 1 flips the lowest set bit and the bits below it, so the & clears just that bit.
    // For example, 0b1100 becomes 0b1000.
    b.lo &= b.lo - 1;
    return s;
  }
  if (b.hi) {
    Square s = FlipRank(std::countr_zero(b.hi));
    b.hi &= b.hi - 1;
    return s;
  }
  return SQ_NONE;
}

// Last square in scan order, the last one PopLsb128 would give.
constexpr Square Msb128(Bitboard b) {
  // 63 minus countl_zero is the highest set bit. The high half is checked first because its
  // squares come last in scan order.
  if (b.hi) return FlipRank(63 - std::countl_zero(b.hi));
  if (b.lo) return 63 - std::countl_zero(b.lo);
  return SQ_NONE;
}

constexpr int PopCount128(Bitboard b) { return std::popcount(b.lo) + std::popcount(b.hi); }

constexpr bool MoreThanOne(Bitboard b) {
  // A half with two or more bits keeps a bit after x & (x - 1), and one bit in each half also
  // counts as more than one. For example, lo = 0b100 with hi = 0 gives false.
  return (b.lo & (b.lo - 1)) || (b.hi & (b.hi - 1)) || (b.lo && b.hi);
}
constexpr bool ExactlyOne(Bitboard b) { return !b.Empty() && !MoreThanOne(b); }

inline constexpr Bitboard BB_EMPTY{0, 0};
inline constexpr Bitboard BB_FULL{HALF_MASK, HALF_MASK};

inline constexpr std::array<Bitboard, FILE_NB> BB_FILE = [] {
  std::array<Bitboard, FILE_NB> t{};
  // Each file's pattern fills both halves at the same shift.
  for (int f = 0; f < FILE_NB; ++f) t[f] = {0x1008040201ULL << f, 0x1008040201ULL << f};
  return t;
}();

// In each of these tables, index 1 is index 0 with its halves swapped. Because the high half is
// indexed through FlipRank, one pattern serves both sides.
inline constexpr Bitboard BB_PALACE[2] = {{0xE07038, 0}, {0, 0xE07038}};
inline constexpr Bitboard BB_PAWN_SQUARES[2] = {{0x155AA8000000, HALF_MASK}, {HALF_MASK, 0x155AA8000000}};
inline constexpr Bitboard BB_ELEPHANT_SQUARES[2] = {{0x44004440044, 0}, {0, 0x44004440044}};
inline constexpr Bitboard BB_ADVISOR_SQUARES[2] = {{0xA02028, 0}, {0, 0xA02028}};

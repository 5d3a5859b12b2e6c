// Random values of the book key: one per book piece index and book square.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int BOOK_PIECE_NB = 14;
inline constexpr int BOOK_KEY_TABLE_SIZE = BOOK_PIECE_NB * 256;

// Indexed by book piece index * 256 + book square; fixed for good, since books store keys.
extern const std::array<std::uint64_t, BOOK_KEY_TABLE_SIZE> BookKeyTable;

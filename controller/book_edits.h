// The person's edits of the opening book in the legal-move pane, for the position shown.
#pragma once

#include <cstdint>
#include <optional>

#include "book_center.h"
#include "position.h"

// An edit applies only when bookKey, taken when the person clicked, is still the key of the
// shown position: after the engine's move or a browse step, the row belongs to another
// position. Nothing is done without a book centre either.

// Flips the move's valid mark in the map and the book: its new mark, or nothing.
std::optional<bool> ToggleBookMoveValid(COpenbookCenter* center, const CPosition& shown, std::uint64_t bookKey,
                                        Move move);
// Sets the move's score in the map and the book: false when nothing was done.
bool SetBookMoveScore(COpenbookCenter* center, const CPosition& shown, std::uint64_t bookKey, Move move, int score);

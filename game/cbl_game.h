// Importing one game record of a CBL library: header texts, start position, the move list
// with its variations, and one comment line per move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "byte_reader.h"
#include "game_chess.h"
#include "result_codes.h"

// The head of a game record, as views into the record's bytes.
struct CblRecordHead {
  std::string_view board;  // the 32 piece slots
  std::string_view event;
  std::string_view site;
  std::string_view date;
  std::string_view red;
  std::string_view black;
  GameResult result = RESULT_NONE;
};

// The fewest bytes a game record takes: its length, the board, the unread bytes, the title
// and the two counted runs of the head with every text and run empty, four empty texts, the
// result, an empty annotator, two blocks of their length alone, the side, the 38 unread bytes
// and a move count of 0. A shorter record holds no game.
inline constexpr std::size_t CBL_MIN_RECORD_SIZE =
    4 + 32 + 4 + (4 + 4) + 4 + (4 + 4) + 4 * 4 + 4 + 4 + 2 * 12 + 1 + 38 + 4;

// Reads the head from the record's first byte (its length) on; the reader then stands after
// the result. False when the record ends first.
bool ReadCblRecordHead(ByteReader& reader, CblRecordHead& head);

// Imports the record (its first four bytes give its length) into the game, which is
// replaced only on success. 0; RC_BAD_ELEMENT a malformed record, one with more moves than a
// game may have nodes, or an invalid start position; RC_NO_LEGAL_MOVE not one move of the
// game can be added.
int ImportCblGame(std::string_view record, CGameChess& game);

// 2 black wins, 3 draw, 4 no result, any other code red wins.
GameResult CblResultToGameResult(std::int32_t code);
// The start position from the 32 slot bytes: (file + 1) * 16 + (10 - rank), 0 for a piece
// that is not on the board.
std::string CblBoardToFen(std::string_view slots, bool redToMove);

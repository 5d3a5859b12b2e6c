// The texts of the connector protocol and what a received message says.
#pragma once

#include <string>
#include <string_view>

#include "game_result.h"
#include "types.h"

// Each message starts with its kind; nothing ends it.
inline constexpr std::string_view CONN_READY = "READY";
inline constexpr std::string_view CONN_POSITION = "A002";
inline constexpr std::string_view CONN_MOVE = "A003";
inline constexpr std::string_view CONN_OUR_MOVE = "A004";
inline constexpr std::string_view CONN_RESULT = "A006";
inline constexpr std::string_view CONN_END = "A009";

enum class ConnMessageKind { Ready, Position, Move, Result, Other };

struct ConnMessage {
  ConnMessageKind kind = ConnMessageKind::Other;
  std::string position;             // Position: the FEN, maybe with " moves " and moves
  Move move = MOVE_NONE;            // Move: MOVE_NONE when the next four characters are no move
  GameResult result = RESULT_NONE;  // Result
};

// Only the message "READY" itself is the handshake; the other kinds go by their first four
// characters, and text after their payload is ignored.
ConnMessage ParseConnMessage(std::string_view text);

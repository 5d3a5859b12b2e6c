// Readers of the engine's replies. Tokens are runs of characters other than blanks, tabs and
// line ends.
#pragma once

#include <string>

// The move after the last "bestmove" and the move after its "ponder" ("(none)" gives an
// empty ponder text). False without a best move, for "(none)" and for "nobestmove" in any
// letter case, which is removed from chunk.
bool ParseBestMove(std::string& chunk, std::string& moveText, std::string& ponderText);

// The move after the last "currmove"; empty when none. Removes "currmovenumber" from chunk.
std::string ParseCurrMove(std::string& chunk);

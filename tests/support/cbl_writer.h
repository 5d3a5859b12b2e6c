// Writes CBL game libraries for tests: the "CCBridge" header, a plain or zlib body with the
// library texts, and game records with their moves and comment lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board_text.h"

struct CblMoveFixture {
  std::uint16_t number;  // depth in the game, 1 for the first move
  std::string move;      // coordinate move such as "h2e2"
};

struct CblGameFixture {
  std::string fen{kStartFen};  // its side to move gives the side byte
  std::string title, site, date, red, black, annotator;
  std::int32_t result = 4;
  std::vector<CblMoveFixture> moves;
  std::vector<std::string> comments;  // one line each, CR LF added
  std::string padding;                // bytes of the first block the reader steps over
};

struct CblLibraryFixture {
  std::string name, secondText, author, fourthText, libraryNote;
  std::string fifthText = std::string(19, 'x');
  std::string modifiedDate = "2024-08-26 10:00:00";
  std::optional<std::int32_t> gameCount;  // the number of games when not set
  std::vector<CblGameFixture> games;
};

// Moves numbered 1, 2, 3... from a blank-separated line.
std::vector<CblMoveFixture> CblMainLine(const std::string& moves);

std::string CblGameRecord(const CblGameFixture& game);
std::string CblBody(const CblLibraryFixture& library);
// A whole file; `unpackedSize` overrides the size the header declares.
std::string CblFile(const CblLibraryFixture& library, bool compressed,
                    std::optional<std::int32_t> unpackedSize = std::nullopt);

// PGN files: tags, moves in Chinese notation, comments.
#include <cstdint>

#include "earlier_game.h"
#include "memory_file.h"
#include "pgn_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  auto path = file.Write(data, size);
  LoadOverEarlierGame([&](CGameChess& game) { return LoadPgnGame(path, game); });
  return 0;
}

// The program's own XML game files: header, start position and the move tree.
#include <cstdint>

#include "earlier_game.h"
#include "memory_file.h"
#include "xml_game_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  auto path = file.Write(data, size);
  LoadOverEarlierGame([&](CGameChess& game) { return LoadXmlGame(game, path); });
  return 0;
}

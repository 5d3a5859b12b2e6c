// XQF files: the keyed header and the tree of records.
#include <cstdint>

#include "earlier_game.h"
#include "memory_file.h"
#include "xqf_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  auto path = file.Write(data, size);
  LoadOverEarlierGame([&](CGameChess& game) { return LoadXqfGame(path, game); });
  return 0;
}

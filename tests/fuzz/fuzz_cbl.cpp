// CBL libraries: the header, the plain or zlib body, and the first games; the same bytes
// also go to the record import the library dialogs use.
#include <cstdint>
#include <string_view>
#include <vector>

#include "cbl_game.h"
#include "cbl_library.h"
#include "earlier_game.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  static std::string kept;
  auto path = file.Write(data, size);
  CLibGameInfo info;
  for (int number = 0; number < 4 && (number == 0 || number < info.gameCount); ++number)
    LoadOverEarlierGame([&](CGameChess& game) { return LoadCblGame(path, number, game, info, kept); });
  LoadOverEarlierGame([&](CGameChess& game) {
    return ImportCblGame(std::string_view(reinterpret_cast<const char*>(data), size), game);
  });
  return 0;
}

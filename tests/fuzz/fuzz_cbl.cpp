// CBL libraries: the header, the plain or zlib body, and the first games; the same bytes
// also go, as a body taken in piece by piece, to the records the library dialogs list and
// to the record import they use.
#include <cstdint>
#include <string_view>
#include <vector>

#include "cbl_game.h"
#include "cbl_library.h"
#include "cbl_records.h"
#include "earlier_game.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  static std::string kept;
  auto path = file.Write(data, size);
  CLibGameInfo info;
  for (int number = 0; number < 4 && (number == 0 || number < info.gameCount); ++number)
    LoadOverEarlierGame([&](CGameChess& game) { return LoadCblGame(path, number, game, info, kept); });
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte sets the size of the pieces.
  const std::size_t piece = size > 0 ? 1 + static_cast<std::uint8_t>(bytes[0]) : 1;
  CCblRecords records;
  for (std::size_t at = 0; at < size; at += piece) records.Append(bytes.substr(at, piece));
  records.Finish();
  CLibGameInfo texts;
  ReadCblLibraryInfo(records.Texts(), texts);
  for (std::size_t i = 0; i < records.Count() && i < 4; ++i)
    LoadOverEarlierGame([&](CGameChess& game) { return ImportCblGame(records.Record(i), game); });
  LoadOverEarlierGame([&](CGameChess& game) { return ImportCblGame(bytes, game); });
  return 0;
}

#include "cbl_game_list.h"

#include "byte_reader.h"
#include "cbl_game.h"

namespace {

// The leading fields of one record; every read stays inside the record.
bool ReadRow(std::string_view record, CblGameRow& row) {
  ByteReader reader(record);
  CblRecordHead head;
  if (!ReadCblRecordHead(reader, head)) return false;
  row = {record, head.event, head.red, head.black, head.result};
  return true;
}

}  // namespace

std::int64_t ReadCblListHeader(std::string_view body, CLibGameInfo& info) {
  const std::int64_t first = ReadCblLibraryInfo(body, info);
  if (first < 0 || static_cast<std::uint32_t>(info.gameCount) > body.size()) return CBL_HEADER_UNREADABLE;
  return first;
}

std::vector<CblGameRow> ListCblGames(std::string_view body, std::int64_t first) {
  std::vector<CblGameRow> rows;
  if (first <= 0 || static_cast<std::uint64_t>(first) > body.size()) return rows;
  for (std::size_t offset = static_cast<std::size_t>(first); offset < body.size();) {
    ByteReader reader(body.substr(offset));
    std::int32_t size;
    // A record too short for a game ends the list, as it ends the library's count.
    if (!reader.ReadInt32(size) || static_cast<std::uint32_t>(size) < CBL_MIN_RECORD_SIZE ||
        static_cast<std::uint32_t>(size) > body.size() - offset)
      break;
    CblGameRow row;
    if (!ReadRow(body.substr(offset, static_cast<std::size_t>(size)), row)) break;
    rows.push_back(row);
    offset += static_cast<std::size_t>(size);
  }
  return rows;
}

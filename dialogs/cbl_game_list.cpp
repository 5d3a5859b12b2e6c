/*
 * Reads the game list of an unpacked CBL library: the header's texts and first-record offset, how
 * many rows follow, and one record's title, players and result as a row.
 */
#include "cbl_game_list.h"

#include "byte_reader.h"
#include "cbl_game.h"

std::int64_t ReadCblListHeader(const CCblRecords& records, CLibGameInfo& info) {
  const std::int64_t first = ReadCblLibraryInfo(records.Texts(), info);
  if (first < 0 || static_cast<std::uint32_t>(info.gameCount) > records.BodySize()) return CBL_HEADER_UNREADABLE;
  return first;
}

// An offset of zero gives no rows as well, not only the negative unreadable code.
std::size_t CblListLength(const CCblRecords& records, std::int64_t first) { return first > 0 ? records.Readable() : 0; }

bool ReadCblGameRow(std::string_view record, CblGameRow& row) {
  ByteReader reader(record);
  CblRecordHead head;
  if (!ReadCblRecordHead(reader, head)) return false;
  row = {head.event, head.red, head.black, head.result};
  return true;
}

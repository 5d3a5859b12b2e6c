#include "cbl_game_list.h"

#include "byte_reader.h"
#include "cbl_game.h"

namespace {

// Offsets inside a record, from its first byte.
constexpr std::size_t kFirstBlockCount = 40;

// A length-prefixed text as a view into the bytes.
bool ReadLenView(ByteReader& reader, std::string_view& text) {
  std::uint32_t length;
  if (!reader.ReadUInt32(length)) return false;
  const std::string_view rest = reader.Rest();
  if (!reader.Skip(length)) return false;
  text = rest.substr(0, length);
  return true;
}

bool SkipLenText(ByteReader& reader) {
  std::string_view skipped;
  return ReadLenView(reader, skipped);
}

// The leading fields of one record; every read stays inside the record.
bool ReadRow(std::string_view record, CblGameRow& row) {
  ByteReader reader(record);
  std::uint32_t blockSize;
  std::uint32_t skipped;
  std::int32_t result;
  if (!(reader.Skip(kFirstBlockCount) && reader.ReadUInt32(blockSize) && reader.Skip(std::uint64_t(blockSize) + 4) &&
        ReadLenView(reader, row.title) && reader.ReadUInt32(skipped) && reader.Skip(std::uint64_t(skipped) + 4) &&
        SkipLenText(reader) && SkipLenText(reader) && ReadLenView(reader, row.red) && ReadLenView(reader, row.black) &&
        reader.ReadInt32(result)))
    return false;
  row.record = record;
  row.result = CblResultToGameResult(result);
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
    if (!reader.ReadInt32(size) || size <= 0 || static_cast<std::uint32_t>(size) > body.size() - offset) break;
    CblGameRow row;
    if (!ReadRow(body.substr(offset, static_cast<std::size_t>(size)), row)) break;
    rows.push_back(row);
    offset += static_cast<std::size_t>(size);
  }
  return rows;
}

#include "cbl_library.h"

#include <zlib.h>

#include <algorithm>
#include <system_error>

#include "byte_reader.h"
#include "cbl_game.h"
#include "file_io.h"

namespace {

constexpr std::string_view kMagic = "CCBridge";
constexpr std::uint8_t kVersion = 21;
// Deflate never expands data by more than this factor, so a declared size above it is
// not believed.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

}  // namespace

bool IsCblHeader(std::string_view file) {
  return file.size() > kMagic.size() && file.starts_with(kMagic) &&
         static_cast<std::uint8_t>(file[kMagic.size()]) == kVersion;
}

int UnpackCblBody(bool compressed, std::string_view file, std::uint64_t unpackedSize, std::string& body) {
  std::string_view packed = file.substr(std::min(CBL_HEADER_SIZE, file.size()));
  if (!compressed) {
    if (packed.size() > unpackedSize) return -1;
    body.assign(packed);
    return 0;
  }
  body.resize(static_cast<std::size_t>(std::min(unpackedSize, kMaxDeflateRatio * packed.size())));
  uLongf written = body.size();
  int result = uncompress(reinterpret_cast<Bytef*>(body.data()), &written,
                          reinterpret_cast<const Bytef*>(packed.data()), packed.size());
  body.resize(result == Z_OK ? written : 0);
  return result;
}

int UnpackCblFile(std::string_view file, std::string& body) {
  ByteReader header(file);
  std::uint32_t compressed;
  std::int32_t unpackedSize;
  if (!IsCblHeader(file) || !header.Skip(12) || !header.ReadUInt32(compressed) || !header.ReadInt32(unpackedSize) ||
      unpackedSize <= 0)
    return -1;
  return UnpackCblBody(compressed != 0, file, static_cast<std::uint64_t>(unpackedSize), body) == 0 ? 0 : -1;
}

std::int64_t ReadCblLibraryInfo(std::string_view body, CLibGameInfo& info) {
  ByteReader reader(body);
  bool read = reader.ReadLenString(info.libraryName) && reader.ReadLenString(info.secondText) && reader.Skip(4) &&
              reader.ReadLenString(info.author) && reader.ReadLenString(info.fourthText) &&
              reader.ReadBytes(19, info.fifthText) && reader.ReadBytes(19, info.modifiedDate) &&
              reader.ReadInt32(info.gameCount) && reader.ReadLenString(info.libraryNote);
  return read ? static_cast<std::int64_t>(reader.Position()) : -1;
}

namespace {

// Reads and unpacks the library file and its texts: the offset of the first game record, or
// the (negative) code LoadCblGame reports.
std::int64_t ReadCblLibrary(const std::filesystem::path& path, std::string& body, CLibGameInfo& info) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size <= CBL_HEADER_SIZE) return -1000;
  std::string file(static_cast<std::size_t>(size), '\0');
  if (int result = ReadBinaryFile(path, file); result != 0) return result;
  if (UnpackCblFile(file, body) != 0) return -1;
  return ReadCblLibraryInfo(body, info);
}

// The length of the record at the reader's position (each record starts with it), when the
// record lies within the bytes.
bool PeekRecordLength(const ByteReader& records, std::uint32_t& length) {
  ByteReader probe(records.Rest());
  return probe.ReadUInt32(length) && length <= records.Left();
}

// Steps over one record; a record too short to hold its own length ends the records, so
// that every step moves on.
bool SkipRecord(ByteReader& records) {
  std::uint32_t length = 0;
  return PeekRecordLength(records, length) && length >= 4 && records.Skip(length);
}

}  // namespace

int LoadCblGame(const std::filesystem::path& path, int gameNumber, CGameChess& game, CLibGameInfo& info,
                std::string& kept) {
  std::string body;
  const std::int64_t first = ReadCblLibrary(path, body, info);
  if (first < 0) return static_cast<int>(first);
  if (gameNumber < 0 || gameNumber >= info.gameCount) return -1;
  // Each record starts with its own length; step over those before the wanted one.
  ByteReader records(std::string_view(body).substr(static_cast<std::size_t>(first)));
  for (int i = 0; i < gameNumber; ++i)
    if (!SkipRecord(records)) return -1;
  std::uint32_t length = 0;
  if (!PeekRecordLength(records, length)) return -1;
  std::string_view record = records.Rest().substr(0, length);
  if (record.size() <= CBL_RECORD_BUFFER_SIZE)
    kept.assign(record);
  else
    kept.clear();
  return ImportCblGame(record, game);
}

int CountCblGames(const std::filesystem::path& path) {
  std::string body;
  CLibGameInfo info;
  const std::int64_t first = ReadCblLibrary(path, body, info);
  if (first < 0) return 0;
  ByteReader records(std::string_view(body).substr(static_cast<std::size_t>(first)));
  int count = 0;
  while (count < info.gameCount && records.Left() > 0 && SkipRecord(records)) ++count;
  return count;
}

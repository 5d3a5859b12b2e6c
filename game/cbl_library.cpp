#include "cbl_library.h"

// next_in points at the caller's bytes, which zlib only reads.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "byte_reader.h"
#include "cbl_game.h"
#include "cbl_records.h"
#include "file_io.h"
#include "no_memory.h"

namespace {

constexpr std::string_view kMagic = "CCBridge";
constexpr std::uint8_t kVersion = 21;
// zlib counts its input in 32-bit units.
constexpr std::size_t kMaxZlibStep = std::numeric_limits<uInt>::max();
// The body is handed on in pieces of this size, and the share done is told after each.
constexpr std::size_t kPieceSize = 64 * 1024;

// Where the pieces of a body go as they are unpacked.
using BodySink = std::function<void(std::string_view piece)>;

class Inflater {
 public:
  Inflater() : result_(inflateInit(&stream_)) {}
  ~Inflater() {
    if (result_ == Z_OK) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Unpacks the stream piece by piece into `sink`, at most `limit` bytes: Z_OK, Z_BUF_ERROR
  // for a stream that gives more, Z_DATA_ERROR for a damaged or unfinished one, Z_STREAM_ERROR
  // when `progress` asks to stop, or zlib's other codes.
  int Inflate(std::string_view packed, std::size_t limit, const BodySink& sink, const CblProgress& progress) {
    if (result_ != Z_OK) return result_;
    const double packedSize = static_cast<double>(std::max<std::size_t>(packed.size(), 1));
    std::size_t written = 0;
    std::string piece(kPieceSize, '\0');
    for (;;) {
      if (stream_.avail_in == 0) {
        std::size_t step = std::min(packed.size(), kMaxZlibStep);
        stream_.next_in = reinterpret_cast<const Bytef*>(packed.data());
        stream_.avail_in = static_cast<uInt>(step);
        packed.remove_prefix(step);
      }
      const std::size_t room = std::min(piece.size(), limit - written);
      stream_.next_out = reinterpret_cast<Bytef*>(piece.data());
      stream_.avail_out = static_cast<uInt>(room);
      const int result = inflate(&stream_, Z_NO_FLUSH);
      const std::size_t given = room - stream_.avail_out;
      written += given;
      if (given > 0) sink(std::string_view(piece.data(), given));
      if (progress && !progress(static_cast<double>(stream_.total_in) / packedSize)) return Z_STREAM_ERROR;
      if (result == Z_OK) continue;
      if (result == Z_STREAM_END) return Z_OK;
      // No progress: either the input ran out before the stream's end, or the output is full.
      if (result == Z_BUF_ERROR) return stream_.avail_in == 0 && packed.empty() ? Z_DATA_ERROR : Z_BUF_ERROR;
      return result == Z_NEED_DICT ? Z_DATA_ERROR : result;
    }
  }

 private:
  z_stream stream_{};
  int result_;
};

// The body after the header into `sink`: RC_OK, zlib's code for a stream that does not
// unpack, gives more than `unpackedSize` or is stopped, RC_BAD_LIBRARY for a larger plain
// body.
int UnpackBodyInto(bool compressed, std::string_view file, std::uint64_t unpackedSize, const BodySink& sink,
                   const CblProgress& progress) {
  std::string_view packed = file.substr(std::min(CBL_HEADER_SIZE, file.size()));
  if (compressed)
    return Inflater().Inflate(packed, static_cast<std::size_t>(std::min(unpackedSize, CBL_MAX_BODY_SIZE)), sink,
                              progress);
  if (packed.size() > unpackedSize) return RC_BAD_LIBRARY;
  const double size = static_cast<double>(std::max<std::size_t>(packed.size(), 1));
  for (std::size_t at = 0; at < packed.size(); at += kPieceSize) {
    sink(packed.substr(at, kPieceSize));
    if (progress && !progress(static_cast<double>(std::min(at + kPieceSize, packed.size())) / size))
      return RC_BAD_LIBRARY;
  }
  return RC_OK;
}

// A 32-bit length, then that many bytes.
bool TakeLenText(ByteReader& reader, std::string* text) {
  std::string_view view;
  if (!reader.ReadLenView(view)) return false;
  if (text) text->assign(view);
  return true;
}

bool TakeBytes(ByteReader& reader, std::size_t count, std::string* text) {
  std::string_view view;
  if (!reader.ReadView(count, view)) return false;
  if (text) text->assign(view);
  return true;
}

// The texts in the order of the body, each copied into `info` as it is read when there is one.
std::int64_t ReadTexts(std::string_view body, CLibGameInfo* info) {
  ByteReader reader(body);
  std::int32_t count = 0;
  const bool read =
      TakeLenText(reader, info ? &info->libraryName : nullptr) &&
      TakeLenText(reader, info ? &info->secondText : nullptr) && reader.Skip(4) &&
      TakeLenText(reader, info ? &info->author : nullptr) && TakeLenText(reader, info ? &info->fourthText : nullptr) &&
      TakeBytes(reader, 19, info ? &info->fifthText : nullptr) &&
      TakeBytes(reader, 19, info ? &info->modifiedDate : nullptr) && reader.ReadInt32(count) &&
      (!info || (info->gameCount = count, true)) && TakeLenText(reader, info ? &info->libraryNote : nullptr);
  return read ? static_cast<std::int64_t>(reader.Position()) : RC_BAD_LIBRARY;
}

int ReadRecords(const std::filesystem::path& path, CCblRecords& records, const CblProgress& progress) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size <= CBL_HEADER_SIZE) return RC_BAD_ELEMENT;
  // No real library comes near the largest body the reader unpacks.
  if (size > CBL_MAX_BODY_SIZE) return RC_BAD_LIBRARY;
  std::string file(static_cast<std::size_t>(size), '\0');
  if (const int result = ReadBinaryFile(path, file); result != RC_OK) return result;
  ByteReader header(file);
  std::uint32_t compressed;
  std::int32_t unpackedSize;
  // A body larger than any the reader unpacks is refused before anything is unpacked.
  if (!IsCblHeader(file) || !header.Skip(12) || !header.ReadUInt32(compressed) || !header.ReadInt32(unpackedSize) ||
      unpackedSize <= 0 || static_cast<std::uint64_t>(unpackedSize) > CBL_MAX_BODY_SIZE)
    return RC_BAD_LIBRARY;
  const int result = UnpackBodyInto(
      compressed != 0, file, static_cast<std::uint64_t>(unpackedSize),
      [&records](std::string_view piece) { records.Append(piece); }, progress);
  if (result != RC_OK) return RC_BAD_LIBRARY;
  records.Finish();
  return RC_OK;
}

int ReadCblGame(const std::filesystem::path& path, int gameNumber, CGameChess& game, CLibGameInfo& info,
                std::string& kept) {
  info.gamesPresent = 0;
  CCblRecords records;
  if (const int result = ReadRecords(path, records, {}); result != RC_OK) return result;
  if (ReadCblLibraryInfo(records.Texts(), info) < 0) return RC_BAD_LIBRARY;
  info.gamesPresent = CblGamesPresent(info, records);
  if (gameNumber < 0 || gameNumber >= info.gamesPresent) return RC_BAD_LIBRARY;
  const std::string_view record = records.Record(static_cast<std::size_t>(gameNumber));
  if (record.size() <= CBL_RECORD_BUFFER_SIZE)
    kept.assign(record);
  else
    kept.clear();
  return ImportCblGame(record, game);
}

}  // namespace

bool IsCblHeader(std::string_view file) {
  return file.size() > kMagic.size() && file.starts_with(kMagic) &&
         static_cast<std::uint8_t>(file[kMagic.size()]) == kVersion;
}

int UnpackCblBody(bool compressed, std::string_view file, std::uint64_t unpackedSize, std::string& body) {
  body.clear();
  const int result = CatchNoMemory([&] {
    return UnpackBodyInto(compressed, file, unpackedSize, [&body](std::string_view piece) { body.append(piece); }, {});
  });
  if (result != RC_OK) body = std::string();
  return result;
}

std::int64_t ReadCblLibraryInfo(std::string_view body, CLibGameInfo& info) { return ReadTexts(body, &info); }

std::int64_t CblTextsEnd(std::string_view body) { return ReadTexts(body, nullptr); }

std::int32_t CblGamesPresent(const CLibGameInfo& info, const CCblRecords& records) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(records.Count()), 0, std::max(info.gameCount, 0)));
}

int LoadCblGame(const std::filesystem::path& path, int gameNumber, CGameChess& game, CLibGameInfo& info,
                std::string& kept) {
  return CatchNoMemory([&] { return ReadCblGame(path, gameNumber, game, info, kept); });
}

int ReadCblRecords(const std::filesystem::path& path, CCblRecords& records, const CblProgress& progress) {
  return CatchNoMemory([&] { return ReadRecords(path, records, progress); });
}

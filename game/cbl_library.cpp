#include "cbl_library.h"

// next_in points at the caller's bytes, which zlib only reads.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

#include "byte_reader.h"
#include "cbl_game.h"
#include "file_io.h"
#include "no_memory.h"

namespace {

constexpr std::string_view kMagic = "CCBridge";
constexpr std::uint8_t kVersion = 21;
// zlib counts its input and output in 32-bit units.
constexpr std::size_t kMaxZlibStep = std::numeric_limits<uInt>::max();
// The body's first buffer is a guess from the packed size; it doubles while the stream
// gives more.
constexpr std::size_t kFirstOutputRatio = 4;
constexpr std::size_t kFirstOutputSize = 64 * 1024;

class Inflater {
 public:
  Inflater() : result_(inflateInit(&stream_)) {}
  ~Inflater() {
    if (result_ == Z_OK) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Unpacks the stream into `body`, which grows with what the stream gives, to at most
  // `limit` bytes: Z_OK, Z_BUF_ERROR for a stream that gives more, Z_DATA_ERROR for a
  // damaged or unfinished one, or zlib's other codes. Once `complete` says the bytes so far
  // hold all that is needed, the rest of the stream is unpacked only to check it.
  int Inflate(std::string_view packed, std::size_t limit, std::string& body, const CblBodyComplete& complete) {
    if (result_ != Z_OK) return result_;
    std::size_t written = 0;
    std::size_t kept = 0;
    // Takes what is unpacked only to check it, once nothing more is kept.
    std::string checked;
    body.assign(std::min(limit, std::max(kFirstOutputSize, kFirstOutputRatio * packed.size())), '\0');
    for (;;) {
      if (stream_.avail_in == 0) {
        std::size_t step = std::min(packed.size(), kMaxZlibStep);
        stream_.next_in = reinterpret_cast<const Bytef*>(packed.data());
        stream_.avail_in = static_cast<uInt>(step);
        packed.remove_prefix(step);
      }
      const bool keeping = checked.empty();
      if (keeping && written == body.size() && written < limit) body.resize(std::min(limit, 2 * written));
      std::size_t room =
          std::min(keeping ? body.size() - written : std::min(checked.size(), limit - written), kMaxZlibStep);
      stream_.next_out = reinterpret_cast<Bytef*>(keeping ? body.data() + written : checked.data());
      stream_.avail_out = static_cast<uInt>(room);
      int result = inflate(&stream_, Z_NO_FLUSH);
      written += room - stream_.avail_out;
      if (keeping) kept = written;
      if (keeping && complete && complete(std::string_view(body.data(), kept))) checked.assign(kFirstOutputSize, '\0');
      if (result == Z_OK) continue;
      if (result == Z_STREAM_END) {
        body.resize(kept);
        return Z_OK;
      }
      body.clear();
      // No progress: either the input ran out before the stream's end, or the output is full.
      if (result == Z_BUF_ERROR) return stream_.avail_in == 0 && packed.empty() ? Z_DATA_ERROR : Z_BUF_ERROR;
      return result == Z_NEED_DICT ? Z_DATA_ERROR : result;
    }
  }

 private:
  z_stream stream_{};
  int result_;
};

// The length of the record at the reader's position (each record starts with it), when the
// record lies within the bytes.
bool PeekRecordLength(const ByteReader& records, std::uint32_t& length) {
  ByteReader probe(records.Rest());
  return probe.ReadUInt32(length) && length <= records.Left();
}

enum class RecordStep { Stepped, TooShort, PastTheEnd };

// Steps over one record. A record too short to hold a game ends the records, so that a few
// bytes of tiny records never count as millions of games; so does one that runs past the bytes.
RecordStep StepOverRecord(ByteReader& records) {
  ByteReader probe(records.Rest());
  std::uint32_t length = 0;
  if (!probe.ReadUInt32(length)) return RecordStep::PastTheEnd;
  if (length < CBL_MIN_RECORD_SIZE) return RecordStep::TooShort;
  return records.Skip(length) ? RecordStep::Stepped : RecordStep::PastTheEnd;
}

bool SkipRecord(ByteReader& records) { return StepOverRecord(records) == RecordStep::Stepped; }

// Follows a body as it is unpacked: complete once the records the library counts are there,
// or a record too short for a game ends them, since nothing after them is read.
class CblRecordsComplete {
 public:
  bool operator()(std::string_view body) {
    if (!first_) {
      CLibGameInfo info;
      const std::int64_t first = ReadCblLibraryInfo(body, info);
      if (first < 0) return false;
      first_ = static_cast<std::size_t>(first);
      count_ = info.gameCount;
    }
    ByteReader records(body.substr(*first_ + end_));
    for (; stepped_ < count_; ++stepped_) {
      const RecordStep step = StepOverRecord(records);
      if (step == RecordStep::TooShort) return true;
      if (step == RecordStep::PastTheEnd) break;
    }
    end_ += records.Position();
    return stepped_ >= count_;
  }

 private:
  std::optional<std::size_t> first_;  // where the records start, once the texts are there
  std::size_t end_ = 0;               // past the records stepped over, from the first
  std::int32_t count_ = 0;
  std::int32_t stepped_ = 0;
};

int ReadCblGame(const std::filesystem::path& path, int gameNumber, CGameChess& game, CLibGameInfo& info,
                std::string& kept) {
  info.gamesPresent = 0;
  std::string body;
  if (const int result = ReadCblBody(path, body, CblRecordsComplete()); result != RC_OK) return result;
  const std::int64_t first = ReadCblLibraryInfo(body, info);
  if (first < 0) return static_cast<int>(first);
  const std::string_view recordBytes = std::string_view(body).substr(static_cast<std::size_t>(first));
  for (ByteReader whole(recordBytes); info.gamesPresent < info.gameCount && whole.Left() > 0 && SkipRecord(whole);)
    ++info.gamesPresent;
  if (gameNumber < 0 || gameNumber >= info.gameCount) return RC_BAD_LIBRARY;
  // Each record starts with its own length; step over those before the wanted one.
  ByteReader records(recordBytes);
  for (int i = 0; i < gameNumber; ++i)
    if (!SkipRecord(records)) return RC_BAD_LIBRARY;
  std::uint32_t length = 0;
  if (!PeekRecordLength(records, length)) return RC_BAD_LIBRARY;
  std::string_view record = records.Rest().substr(0, length);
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

int UnpackCblBody(bool compressed, std::string_view file, std::uint64_t unpackedSize, std::string& body,
                  const CblBodyComplete& complete) {
  std::string_view packed = file.substr(std::min(CBL_HEADER_SIZE, file.size()));
  if (!compressed) {
    if (packed.size() > unpackedSize) return RC_BAD_LIBRARY;
    body.assign(packed);
    return RC_OK;
  }
  const int result = CatchNoMemory([&] {
    return Inflater().Inflate(packed, static_cast<std::size_t>(std::min(unpackedSize, CBL_MAX_BODY_SIZE)), body,
                              complete);
  });
  if (result == RC_NO_MEMORY) body = std::string();
  return result;
}

int UnpackCblFile(std::string_view file, std::string& body, const CblBodyComplete& complete) {
  ByteReader header(file);
  std::uint32_t compressed;
  std::int32_t unpackedSize;
  // A body larger than any the reader unpacks is refused before anything is unpacked.
  if (!IsCblHeader(file) || !header.Skip(12) || !header.ReadUInt32(compressed) || !header.ReadInt32(unpackedSize) ||
      unpackedSize <= 0 || static_cast<std::uint64_t>(unpackedSize) > CBL_MAX_BODY_SIZE)
    return RC_BAD_LIBRARY;
  int result = UnpackCblBody(compressed != 0, file, static_cast<std::uint64_t>(unpackedSize), body, complete);
  return result == RC_OK || result == RC_NO_MEMORY ? result : RC_BAD_LIBRARY;
}

std::int64_t ReadCblLibraryInfo(std::string_view body, CLibGameInfo& info) {
  ByteReader reader(body);
  bool read = reader.ReadLenString(info.libraryName) && reader.ReadLenString(info.secondText) && reader.Skip(4) &&
              reader.ReadLenString(info.author) && reader.ReadLenString(info.fourthText) &&
              reader.ReadBytes(19, info.fifthText) && reader.ReadBytes(19, info.modifiedDate) &&
              reader.ReadInt32(info.gameCount) && reader.ReadLenString(info.libraryNote);
  return read ? static_cast<std::int64_t>(reader.Position()) : RC_BAD_LIBRARY;
}

int LoadCblGame(const std::filesystem::path& path, int gameNumber, CGameChess& game, CLibGameInfo& info,
                std::string& kept) {
  return CatchNoMemory([&] { return ReadCblGame(path, gameNumber, game, info, kept); });
}

int ReadCblBody(const std::filesystem::path& path, std::string& body, const CblBodyComplete& complete) {
  return CatchNoMemory([&] {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size <= CBL_HEADER_SIZE) return RC_BAD_ELEMENT;
    // No real library comes near the largest body the reader unpacks.
    if (size > CBL_MAX_BODY_SIZE) return RC_BAD_LIBRARY;
    std::string file(static_cast<std::size_t>(size), '\0');
    if (const int result = ReadBinaryFile(path, file); result != RC_OK) return result;
    return UnpackCblFile(file, body, complete);
  });
}

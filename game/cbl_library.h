// Reading a CBL game library: the file header, the body (plain or a zlib stream), the
// library's texts and the game records after them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "game_chess.h"
#include "result_codes.h"

// The library texts, GBK, in the order the body holds them.
struct CLibGameInfo {
  std::string libraryName;
  std::string secondText;
  std::string author;
  std::string fourthText;
  std::string fifthText;
  std::string modifiedDate;
  std::int32_t gameCount = 0;
  std::string libraryNote;
  // How many of the counted games have a whole record in the file, of at least the size of
  // the smallest game: the numbers worth offering, however large the count the file claims.
  std::int32_t gamesPresent = 0;
};

inline constexpr std::size_t CBL_HEADER_SIZE = 20;
// The game-library dialog keeps a copy of the chosen record of at most this size.
inline constexpr std::size_t CBL_RECORD_BUFFER_SIZE = 0x100000;
// No real library unpacks to this much: a header that declares more is refused at once, and
// a stream that gives more before it fills memory, whatever size the header declares.
inline constexpr std::uint64_t CBL_MAX_BODY_SIZE = 256 << 20;

class CCblRecords;

// The share of a library file read so far, from 0 to 1; false asks the reading to stop.
using CblProgress = std::function<bool(double done)>;

// Reads game `gameNumber` (from 0, counting only the records that can hold a game) of the
// library file into the game, which is replaced only on success, and fills `info`. `record`
// gets a copy of the game record when it fits the kept size; otherwise it is emptied, so
// that no record read earlier is taken for this one. `info.gamesPresent` is counted whenever
// the texts read, also for a game number outside the library, and is 0 otherwise.
// 0; RC_BAD_ELEMENT no such file, a file of 20 bytes or less, a malformed record or an
// invalid start position; the code of ReadBinaryFile when reading fails; RC_BAD_LIBRARY a
// file that is no library of ours, a body that does not unpack or runs short, or a game
// number outside the library; RC_NO_LEGAL_MOVE not one move of the game can be added;
// RC_NO_MEMORY no memory for the file, its body or the game.
int LoadCblGame(const std::filesystem::path& path, int gameNumber, CGameChess& game, CLibGameInfo& info,
                std::string& record);
// Reads and unpacks a library file once, into `records`, which should be new. 0;
// RC_BAD_ELEMENT no such file or one of 20 bytes or less; RC_BAD_LIBRARY a file larger than
// any body, one that does not unpack, or a stop that `progress` asked for; the code of
// ReadBinaryFile when reading fails; RC_NO_MEMORY. The texts may still run past the body.
int ReadCblRecords(const std::filesystem::path& path, CCblRecords& records, const CblProgress& progress = {});
// How many of the games a library counts it holds: the records that can hold a game.
std::int32_t CblGamesPresent(const CLibGameInfo& info, const CCblRecords& records);

// "CCBridge" and version 21.
bool IsCblHeader(std::string_view file);
// The body after the 20 header bytes: a zlib stream when `compressed`, else copied. At most
// `unpackedSize` bytes, and a stream at most CBL_MAX_BODY_SIZE; the buffer grows with what
// the stream really gives. 0, zlib's code when the stream does not unpack or gives more,
// RC_BAD_LIBRARY when a plain body is larger, RC_NO_MEMORY when no memory can be had for the
// body.
int UnpackCblBody(bool compressed, std::string_view file, std::uint64_t unpackedSize, std::string& body);
// The library texts at the body's start; the offset of the first game record, or
// RC_BAD_LIBRARY when they run past the body. The texts read before that are kept.
std::int64_t ReadCblLibraryInfo(std::string_view body, CLibGameInfo& info);
// The same offset, copying no text.
std::int64_t CblTextsEnd(std::string_view body);

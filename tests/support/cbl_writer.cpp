/*
 * Builds the bytes of CBL game libraries for tests. CblFile puts a header before the body that
 * CblBody makes, which holds the library texts, a game count and one record per game from
 * CblGameRecord. Each record starts with its own total size, patched in once the record is
 * complete, followed by board slots, texts, the side to move, moves and comment lines.
 */
#include "cbl_writer.h"

#include <zlib.h>

#include <sstream>
#include <stdexcept>

#include "byte_writer.h"
#include "slot_board.h"

namespace {

// Writes a little-endian 32-bit byte count, then the bytes with no terminator; an empty text gives
// four zero bytes.
void PutText(std::string& out, const std::string& text) {
  AppendUInt32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

// file * 16 + (9 - rank)
char MoveSquareCode(Square s) { return static_cast<char>(FileOf(s) * 16 + 9 - RankOf(s)); }

}  // namespace

// Numbers moves by their place in the line: "h2e2 h9g7" gives {1, "h2e2"} and {2, "h9g7"}. Runs of
// blanks make no empty moves, since >> skips whitespace.
std::vector<CblMoveFixture> CblMainLine(const std::string& moves) {
  std::vector<CblMoveFixture> list;
  std::istringstream in(moves);
  for (std::string move; in >> move;) list.push_back({static_cast<std::uint16_t>(list.size() + 1), move});
  return list;
}

std::string CblGameRecord(const CblGameFixture& game) {
  // These four bytes are kept for the record's size, which StoreUInt32 writes last and which
  // counts the four bytes themselves.
  std::string record(4, '\0');
  // Board slots use (file + 1) * 16 + 10 - rank, not MoveSquareCode: file 0, rank 0 gives 26 here
  // but 9 as a move square; an empty slot is 0.
  for (Square s : SlotsFromFen(game.fen))
    record += s == SQ_NONE ? '\0' : static_cast<char>((FileOf(s) + 1) * 16 + 10 - RankOf(s));
  record.append(4, '\0');
  AppendUInt32(record, static_cast<std::uint32_t>(game.padding.size()));
  record += game.padding;
  record.append(4, '\0');
  PutText(record, game.title);
  AppendUInt32(record, 0);
  record.append(4, '\0');
  for (const std::string* text : {&game.site, &game.date, &game.red, &game.black}) PutText(record, *text);
  AppendUInt32(record, static_cast<std::uint32_t>(game.result));
  PutText(record, game.annotator);
  for (int pair = 0; pair < 2; ++pair) {
    AppendUInt32(record, 8);  // a block of its length and 4 bytes
    record.append(4, '\0');
    record.append(4, '\0');
    AppendUInt32(record, 0);
  }
  record += FromFen(game.fen).SideToMove() == RED ? '\1' : '\0';
  record.append(38, '\0');
  // The move count comes first, then six bytes per move: the number's low byte, its high byte, the
  // from code, the to code and two zero bytes.
  AppendUInt32(record, static_cast<std::uint32_t>(game.moves.size()));
  for (const CblMoveFixture& m : game.moves) {
    Move move = MoveFromIccs(m.move);
    record += static_cast<char>(m.number & 0xFF);
    record += static_cast<char>(m.number >> 8);
    record += MoveSquareCode(FromSquare(move));
    record += MoveSquareCode(ToSquare(move));
    record.append(2, '\0');
  }
  for (const std::string& line : game.comments) record += line + "\r\n";
  StoreUInt32(record, 0, static_cast<std::uint32_t>(record.size()));
  return record;
}

std::string CblBody(const CblLibraryFixture& library) {
  std::string body;
  PutText(body, library.name);
  PutText(body, library.secondText);
  body.append(4, '\0');
  PutText(body, library.author);
  PutText(body, library.fourthText);
  // These two are appended raw, with no length prefix, so their lengths set the layout; the
  // defaults are 19 bytes each.
  body += library.fifthText;
  body += library.modifiedDate;
  // With gameCount set, a test can declare a count that differs from the records that follow.
  AppendUInt32(body,
               static_cast<std::uint32_t>(library.gameCount.value_or(static_cast<std::int32_t>(library.games.size()))));
  PutText(body, library.libraryNote);
  for (const CblGameFixture& game : library.games) body += CblGameRecord(game);
  return body;
}

std::string CblFile(const CblLibraryFixture& library, bool compressed, std::optional<std::int32_t> unpackedSize) {
  std::string body = CblBody(library);
  // The header is "CCBridge", byte 0x15, three zero bytes, the compressed flag and the declared
  // unpacked size.
  std::string file = "CCBridge";
  file += '\x15';
  file.append(3, '\0');
  AppendUInt32(file, compressed ? 1 : 0);
  AppendUInt32(file, static_cast<std::uint32_t>(unpackedSize.value_or(static_cast<std::int32_t>(body.size()))));
  if (!compressed) return file + body;
  // compressBound is the worst case for this input, so compress has room; the buffer is then cut
  // to the size compress reports.
  std::string packed(compressBound(body.size()), '\0');
  uLongf size = packed.size();
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
               body.size()) != Z_OK)
    throw std::runtime_error("compress failed");
  packed.resize(size);
  return file + packed;
}

/*
 * Builds XQF fixture bytes. A 1024-byte header holds the signature, the version, the slotted board
 * and the length-prefixed texts. One record per XqfRecord follows, in the given order, with no key
 * applied. The version picks the record layout: version 10 and below use whole-nibble flags and
 * always carry a comment length, while later versions use single flag bits and write a length only
 * with a comment.
 */
#include "xqf_writer.h"

#include <utility>

#include "byte_writer.h"
#include "slot_board.h"

namespace {

constexpr std::uint32_t kCommentKey = 767;  // header bytes 12 and 13 both 0

std::uint8_t SquareCode(Square s) { return static_cast<std::uint8_t>(FileOf(s) * 10 + RankOf(s)); }

void PutText(std::string& header, std::size_t offset, std::string_view text) {
  // The length takes one byte, and replace swaps the same number of bytes, so the header keeps its
  // size when the text fits.
  header[offset] = static_cast<char>(text.size());
  header.replace(offset + 1, text.size(), text);
}

}  // namespace

XqfRecord XqfRoot(bool child, std::string comment) { return {0, 0, child, false, std::move(comment)}; }

XqfRecord XqfMove(std::string_view move, bool child, bool sibling, std::string comment) {
  Move m = MoveFromIccs(move);
  return {SquareCode(FromSquare(m)), SquareCode(ToSquare(m)), child, sibling, std::move(comment)};
}

XqfRecord XqfCodes(std::uint8_t from, std::uint8_t to, bool child, bool sibling) {
  return {from, to, child, sibling, {}};
}

std::vector<XqfRecord> XqfLine(const std::vector<std::string>& moves) {
  // Only the last move has no child. For {"h2e2", "h9g7"} the root and h2e2 get child = true, and
  // h9g7 gets child = false.
  std::vector<XqfRecord> records{XqfRoot(!moves.empty())};
  for (std::size_t i = 0; i < moves.size(); ++i) records.push_back(XqfMove(moves[i], i + 1 < moves.size()));
  return records;
}

std::string XqfFile(const XqfFixture& fixture) {
  std::string file(1024, '\0');
  file[0] = 'X';
  file[1] = 'Q';
  file[2] = static_cast<char>(fixture.version);
  SlotSquares squares = SlotsFromFen(fixture.fen);
  for (int slot = 0; slot < PIECE_SLOT_NB; ++slot) {
    // From version 12 on the reader turns the squares one place further.
    int at = fixture.version >= 12 ? (slot + PIECE_SLOT_NB - 1) % PIECE_SLOT_NB : slot;
    file[16 + at] = static_cast<char>(squares[slot] == SQ_NONE ? 0xFF : SquareCode(squares[slot]));
  }
  PutText(file, 208, fixture.event);
  PutText(file, 272, fixture.date);
  PutText(file, 288, fixture.site);
  PutText(file, 304, fixture.red);
  PutText(file, 320, fixture.black);
  PutText(file, 464, fixture.annotator);
  for (const XqfRecord& r : fixture.records) {
    bool old = fixture.version <= 10;
    // Flag 0x20 marks a record that has a comment in the newer layout.
    std::uint8_t flags = old ? (r.child ? 0xF0 : 0) | (r.sibling ? 0x0F : 0)
                             : (r.child ? 0x80 : 0) | (r.sibling ? 0x40 : 0) | (r.comment.empty() ? 0 : 0x20);
    file += static_cast<char>(r.from + 24);
    file += static_cast<char>(r.to + 32);
    file += static_cast<char>(flags);
    file += '\0';
    // Old records always get a 4-byte length, 0 when there is no comment. Newer ones get it only
    // with a comment, with the key added: a 5-byte comment at version 18 is stored as 772.
    if (old || !r.comment.empty())
      AppendUInt32(file, static_cast<std::uint32_t>(r.comment.size()) + (old ? 0 : kCommentKey));
    file += r.comment;
  }
  return file;
}

#include "cbl_game.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "byte_reader.h"
#include "game_texts.h"
#include "piece_slots.h"

namespace {

constexpr std::size_t kMoveRecordSize = 6;
// Longest comment line taken; a longer one is cut there.
constexpr std::size_t kMaxCommentLine = 8193;

// Skips a block that begins with its own length, counted from that length's first byte,
// then 4 bytes and a counted run of bytes.
bool SkipBlockPair(ByteReader& reader) {
  std::uint32_t blockLength, count;
  return reader.ReadUInt32(blockLength) && blockLength >= 4 && reader.Skip(blockLength - 4) && reader.Skip(4) &&
         reader.ReadUInt32(count) && reader.Skip(count);
}

// A move square: file * 16 + (9 - rank); SQ_NONE when off the board.
Square CblSquare(std::uint8_t code) {
  int file = code >> 4, rank = 9 - (code & 15);
  return IsOnBoard(file, rank) ? MakeSquare(file, rank) : SQ_NONE;
}

// Reading the move list: the main line comes first, numbered 1, 2, 3...; a record whose
// number does not follow the previous one starts a variation from the main-line node one
// move before it.
class CblMoveImport {
 public:
  explicit CblMoveImport(CGameChess& game) : game_(game), mainLine_{&game.root}, previousNode_(&game.root) {}

  // False when the record cannot be placed, which ends the list.
  bool AddCblMove(std::string_view record) {
    ByteReader reader(record);
    std::uint16_t number = 0;
    std::uint8_t fromCode = 0, toCode = 0;
    reader.ReadUInt16(number);
    reader.ReadByte(fromCode);
    reader.ReadByte(toCode);
    bool continues = number == previousNumber_ + 1;
    CMoveNode* parent = continues ? previousNode_ : MainLineNode(number - 1);
    Square from = CblSquare(fromCode), to = CblSquare(toCode);
    if (!parent || from == SQ_NONE || to == SQ_NONE) return false;
    CMoveNode* node = game_.AddMove(*parent, MakeMove(from, to));
    if (!node) return false;
    // The main line only ever grows at its end: later nodes never outweigh it.
    if (parent == mainLine_.back() && parent->MainChild() == node) mainLine_.push_back(node);
    added_.push_back(node);
    if (!continues && !marked_) {
      game_.MarkMainLine();
      marked_ = true;
    }
    previousNumber_ = number;
    previousNode_ = node;
    return true;
  }

  void Finish() {
    if (!marked_) game_.MarkMainLine();
  }

  // One line per node added, ended by CR LF; "||" stands for a line break. RC_NO_LEGAL_MOVE
  // when no node was added.
  int ImportCblComments(std::string_view text) const {
    if (added_.empty()) return RC_NO_LEGAL_MOVE;
    std::size_t position = 0;
    for (CMoveNode* node : added_) {
      std::string_view rest = text.substr(std::min(position, text.size()));
      std::size_t length = std::min({rest.find("\r\n"), kMaxCommentLine, rest.size()});
      std::string line(rest.substr(0, length));
      for (std::size_t at = line.find("||"); at != line.npos; at = line.find("||", at + 2)) line.replace(at, 2, "\r\n");
      NodeSetCommentFromGbk(line, *node);
      position += length + 2;
    }
    return RC_OK;
  }

 private:
  // The main-line node at a depth; the root for a depth below 0.
  CMoveNode* MainLineNode(int depth) const {
    if (depth < 0) return &game_.root;
    return static_cast<std::size_t>(depth) < mainLine_.size() ? mainLine_[depth] : nullptr;
  }

  CGameChess& game_;
  std::vector<CMoveNode*> mainLine_;
  std::vector<CMoveNode*> added_;  // in list order; a node found again is listed again
  int previousNumber_ = 0;
  CMoveNode* previousNode_;
  bool marked_ = false;
};

// 0, RC_NO_LEGAL_MOVE, or RC_BAD_ELEMENT for a list that runs past the record.
int ImportCblMoves(ByteReader& reader, CGameChess& game) {
  std::uint32_t count;
  if (!reader.ReadUInt32(count)) return RC_BAD_ELEMENT;
  if (count == 0) return RC_OK;
  // Each record may add a node.
  if (count > static_cast<std::uint32_t>(MAX_GAME_NODES)) return RC_BAD_ELEMENT;
  std::uint64_t size = std::uint64_t(count) * kMoveRecordSize;
  std::string_view records = reader.Rest();
  if (!reader.Skip(size)) return RC_BAD_ELEMENT;
  records = records.substr(0, static_cast<std::size_t>(size));
  CblMoveImport import(game);
  for (std::size_t at = 0; at < records.size() && import.AddCblMove(records.substr(at, kMoveRecordSize));
       at += kMoveRecordSize) {
  }
  import.Finish();
  return import.ImportCblComments(reader.Rest());
}

}  // namespace

GameResult CblResultToGameResult(std::int32_t code) {
  switch (code) {
    case 2:
      return RESULT_BLACK_WINS;
    case 3:
      return RESULT_DRAW;
    case 4:
      return RESULT_NONE;
    default:
      return RESULT_RED_WINS;
  }
}

std::string CblBoardToFen(std::string_view slots, bool redToMove) {
  SlotSquares squares;
  squares.fill(SQ_NONE);
  for (std::size_t slot = 0; slot < std::min<std::size_t>(slots.size(), PIECE_SLOT_NB); ++slot) {
    auto code = static_cast<std::uint8_t>(slots[slot]);
    int file = (code >> 4) - 1, rank = 10 - (code & 15);
    if (code != 0 && IsOnBoard(file, rank)) squares[slot] = MakeSquare(file, rank);
  }
  return SlotSquaresToFen(squares, redToMove ? RED : BLACK);
}

bool ReadCblRecordHead(ByteReader& reader, CblRecordHead& head) {
  std::uint32_t skipped;
  std::int32_t result;
  const bool read = reader.Skip(4) && reader.ReadView(PIECE_SLOT_NB, head.board) && reader.Skip(4) &&
                    reader.ReadUInt32(skipped) && reader.Skip(std::uint64_t(skipped) + 4) &&
                    reader.ReadLenView(head.event) && reader.ReadUInt32(skipped) &&
                    reader.Skip(std::uint64_t(skipped) + 4) && reader.ReadLenView(head.site) &&
                    reader.ReadLenView(head.date) && reader.ReadLenView(head.red) && reader.ReadLenView(head.black) &&
                    reader.ReadInt32(result);
  if (read) head.result = CblResultToGameResult(result);
  return read;
}

int ImportCblGame(std::string_view record, CGameChess& game) {
  std::uint32_t length;
  if (!ByteReader(record).ReadUInt32(length) || length > record.size()) return RC_BAD_ELEMENT;
  ByteReader reader(record.substr(0, length));
  CGameChess scratch;
  CGameHeader& header = scratch.header;
  CblRecordHead head;
  std::uint8_t side;
  const bool read = ReadCblRecordHead(reader, head) && reader.ReadLenString(header.annotator) &&
                    SkipBlockPair(reader) && SkipBlockPair(reader) && reader.ReadByte(side);
  if (!read) return RC_BAD_ELEMENT;
  header.event = head.event;
  header.site = head.site;
  header.date = head.date;
  header.red = head.red;
  header.black = head.black;
  header.result = head.result;
  if (!scratch.LoadFen(CblBoardToFen(head.board, side != 0)) || !reader.Skip(38)) return RC_BAD_ELEMENT;
  if (int imported = ImportCblMoves(reader, scratch); imported < 0) return imported;
  game.ReplaceWith(std::move(scratch));
  return RC_OK;
}

#include "chinese_notation.h"

#include <algorithm>

#include "notation.h"

namespace {

// GBK bytes of the words, with the characters they stand for.
constexpr std::string_view kNames[16] = {
    "",         "\xB1\xF8" /* 兵 */, "\xCF\xE0" /* 相 */, "\xCA\xCB" /* 仕 */, "\xC2\xED" /* 马 */,
    "\xC5\xDA" /* 炮 */, "\xB3\xB5" /* 车 */, "\xCB\xA7" /* 帅 */, "",
    "\xD7\xE4" /* 卒 */, "\xCF\xF3" /* 象 */, "\xCA\xBF" /* 士 */, "\xC2\xED" /* 马 */,
    "\xC5\xDA" /* 炮 */, "\xB3\xB5" /* 车 */, "\xBD\xAB" /* 将 */};

// Numerals 1-9: red's Chinese numerals and black's full-width digits.
constexpr std::string_view kNumerals[2][9] = {
    {"\xD2\xBB" /* 一 */, "\xB6\xFE" /* 二 */, "\xC8\xFD" /* 三 */, "\xCB\xC4" /* 四 */, "\xCE\xE5" /* 五 */,
     "\xC1\xF9" /* 六 */, "\xC6\xDF" /* 七 */, "\xB0\xCB" /* 八 */, "\xBE\xC5" /* 九 */},
    {"\xA3\xB1" /* １ */, "\xA3\xB2" /* ２ */, "\xA3\xB3" /* ３ */, "\xA3\xB4" /* ４ */, "\xA3\xB5" /* ５ */,
     "\xA3\xB6" /* ６ */, "\xA3\xB7" /* ７ */, "\xA3\xB8" /* ８ */, "\xA3\xB9" /* ９ */}};

constexpr std::string_view kFront = "\xC7\xB0";    // 前
constexpr std::string_view kMiddle = "\xD6\xD0";   // 中
constexpr std::string_view kRear = "\xBA\xF3";     // 后
constexpr std::string_view kForward = "\xBD\xF8";  // 进
constexpr std::string_view kBack = "\xCD\xCB";     // 退
constexpr std::string_view kSide = "\xC6\xBD";     // 平

// Red numbers files from i (一) to a (九); black from a (１) to i (９).
std::string_view FileNumeral(Color c, int file) { return kNumerals[c][c == RED ? 8 - file : file]; }
std::string_view StepNumeral(Color c, int n) { return kNumerals[c][n - 1]; }

bool MoreAdvanced(Color c, int rankA, int rankB) { return c == RED ? rankA > rankB : rankA < rankB; }

// Pawns may stand two or more on several files; then the file numeral replaces the name.
bool TandemPawns(const CPosition& pos, Color c) {
  int files = 0;
  for (int f = 0; f < FILE_NB; ++f)
    if (MoreThanOne(pos.Pieces(c, PAWN) & BB_FILE[f])) ++files;
  return files > 1;
}

}  // namespace

std::string_view PieceNameByCode(Piece code) { return code < PIECE_NB ? kNames[code] : std::string_view(); }

PieceType PieceTypeByName(std::string_view name) {
  for (Piece code = 0; code < PIECE_NB; ++code)
    if (!kNames[code].empty() && kNames[code] == name) return TypeOf(code);
  return NO_PIECE_TYPE;
}

int FileByNumeral(Color side, std::string_view numeral) {
  for (int file = 0; file < FILE_NB; ++file)
    if (FileNumeral(side, file) == numeral) return file;
  return -1;
}

int StepsByNumeral(Color side, std::string_view numeral) {
  for (int n = 1; n <= 9; ++n)
    if (StepNumeral(side, n) == numeral) return n;
  return 0;
}

bool IsDirectionWord(int side, std::string_view word) {
  return (side == RED && word == kForward) || (side == BLACK && word == kBack);
}

PiecesOnFile CPosition::RanksOnFile(Color c, PieceType t, int file) const {
  PiecesOnFile result;
  for (Bitboard b = Pieces(c, t) & BB_FILE[file]; b;) result.ranks[result.count++] = RankOf(PopLsb128(b));
  return result;
}

int CPosition::RankOfPieceOnFile(Color c, PieceType t, int file) const {
  Square s = Lsb128(Pieces(c, t) & BB_FILE[file]);
  return s == SQ_NONE ? RANK_NONE : RankOf(s);
}

namespace {
// Ranks of the pieces on a file, most advanced for their side first.
PiecesOnFile SortedByAdvance(const CPosition& pos, Color c, PieceType t, int file) {
  PiecesOnFile p = pos.RanksOnFile(c, t, file);
  std::sort(p.ranks, p.ranks + p.count, [c](int a, int b) { return MoreAdvanced(c, a, b); });
  return p;
}
}  // namespace

int CPosition::RankOfFrontPieceOnFile(Color c, PieceType t, int file) const {
  PiecesOnFile p = SortedByAdvance(*this, c, t, file);
  return p.count ? p.ranks[0] : RANK_NONE;
}

// With four or five pawns on a file the middle one is the second most advanced.
int CPosition::RankOfMiddlePieceOnFile(Color c, PieceType t, int file) const {
  PiecesOnFile p = SortedByAdvance(*this, c, t, file);
  return p.count >= 3 ? p.ranks[1] : RANK_NONE;
}

int CPosition::RankOfRearPieceOnFile(Color c, PieceType t, int file) const {
  PiecesOnFile p = SortedByAdvance(*this, c, t, file);
  return p.count ? p.ranks[p.count - 1] : RANK_NONE;
}

std::string MoveToChinese(const CPosition& pos, Move m) {
  if (m == MOVE_NONE) return "(none)";
  if (m == MOVE_NULL) return "0000";
  Square from = FromSquare(m), to = ToSquare(m);
  Piece pc = pos.PieceOn(from);
  if (pc == EMPTY || PieceNameByCode(pc).empty()) return "(Err)";
  Color c = ColorOf(pc);
  PieceType t = TypeOf(pc);
  PiecesOnFile same = pos.RanksOnFile(c, t, FileOf(from));

  std::string text;
  if (same.count == 1) {
    text += PieceNameByCode(pc);
    text += FileNumeral(c, FileOf(from));
  } else {
    int ahead = 0;  // pieces of the kind on the file that stand further forward
    for (int i = 0; i < same.count; ++i) ahead += MoreAdvanced(c, same.ranks[i], RankOf(from));
    text += ahead == 0 ? kFront : ahead == same.count - 1 ? kRear : kMiddle;
    if (t == PAWN && TandemPawns(pos, c))
      text += FileNumeral(c, FileOf(from));
    else
      text += PieceNameByCode(pc);
  }

  int dr = RankOf(to) - RankOf(from);
  bool forward = MoreAdvanced(c, RankOf(to), RankOf(from));
  if (dr == 0) {
    text += kSide;
    text += FileNumeral(c, FileOf(to));
  } else if (t == PAWN) {
    text += kForward;
    text += StepNumeral(c, 1);
  } else if (t == ELEPHANT || t == ADVISOR || t == HORSE) {
    text += forward ? kForward : kBack;
    text += FileNumeral(c, FileOf(to));
  } else {
    text += forward ? kForward : kBack;
    text += StepNumeral(c, dr < 0 ? -dr : dr);
  }
  return text;
}

Move ChineseToMove(const CPosition& pos, std::string_view text) {
  if (text.size() != 8) return MOVE_NONE;
  std::string_view p0 = text.substr(0, 2), p1 = text.substr(2, 2), p2 = text.substr(4, 2), p3 = text.substr(6, 2);
  Color side = pos.SideToMove();
  if (p2 != kForward && p2 != kBack && p2 != kSide) return MOVE_NONE;

  int fixedFile = -1;
  PieceType type = PieceTypeByName(p0);
  if (type == ELEPHANT || type == ADVISOR) {
    // A forward elephant or advisor is the rear one of two on its file, a backward one the front.
    fixedFile = FileByNumeral(side, p1);
    if (fixedFile < 0) return MOVE_NONE;
    p1 = p0;
    p0 = p2 == kForward ? kRear : kFront;
    type = NO_PIECE_TYPE;
  }

  int file = -1, rank = RANK_NONE;
  if (type != NO_PIECE_TYPE) {
    file = FileByNumeral(side, p1);
    if (file < 0) return MOVE_NONE;
    rank = pos.RankOfPieceOnFile(side, type, file);
  } else {
    if (p0 != kFront && p0 != kMiddle && p0 != kRear) return MOVE_NONE;
    type = PieceTypeByName(p1);
    if (type == NO_PIECE_TYPE && fixedFile < 0) {
      // Tandem pawns: the file numeral stands in place of the name.
      fixedFile = FileByNumeral(side, p1);
      if (fixedFile < 0) return MOVE_NONE;
      type = PAWN;
    }
    if (type == NO_PIECE_TYPE) return MOVE_NONE;
    int needed = p0 == kMiddle ? 3 : 2;
    file = fixedFile;
    for (int f = 0; file < 0 && f < FILE_NB; ++f)
      if (PopCount128(pos.Pieces(side, type) & BB_FILE[f]) >= needed) file = f;
    if (file < 0) return MOVE_NONE;
    rank = p0 == kFront   ? pos.RankOfFrontPieceOnFile(side, type, file)
           : p0 == kRear  ? pos.RankOfRearPieceOnFile(side, type, file)
                          : pos.RankOfMiddlePieceOnFile(side, type, file);
  }
  if (rank == RANK_NONE) return MOVE_NONE;

  int toFile = file, toRank = rank;
  int up = IsDirectionWord(side, p2) ? 1 : -1;
  if (p2 == kSide) {
    toFile = FileByNumeral(side, p3);
    if (toFile < 0) return MOVE_NONE;
  } else if (type == HORSE || type == ELEPHANT || type == ADVISOR) {
    toFile = FileByNumeral(side, p3);
    if (toFile < 0) return MOVE_NONE;
    int df = toFile > file ? toFile - file : file - toFile;
    toRank += up * (type == HORSE ? 3 - df : type == ELEPHANT ? 2 : 1);
  } else {
    int n = StepsByNumeral(side, p3);
    if (n == 0) return MOVE_NONE;
    toRank += up * n;
  }
  if (!IsOnBoard(toFile, toRank)) return MOVE_NONE;
  return MakeMove(MakeSquare(file, rank), MakeSquare(toFile, toRank));
}

std::string PvToChinese(const CPosition& pos, std::string_view moves) {
  std::string text;
  PlayIccsLine(pos, moves, true, [&](const CPosition& p, Move m) {
    text += MoveToChinese(p, m);
    text += ' ';
  });
  return text;
}

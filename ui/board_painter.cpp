/*
 * Paints a board into any QPainter from cached pictures: a board picture, a piece strip of 28
 * square cells, and a river and dot that all painters share. The pictures the settings name are
 * loaded either at once (ApplyBoardSize, LoadSettingPictures) or in two steps:
 * StartApplyingBoardSize starts the reads on other threads, and FinishReadingPictures puts them in
 * place. Draw paints its layers in a fixed order between save and restore; arrows and dots are
 * separate calls. SquareToPoint and PointToSquare share geometry_ and the orientation's mirrored
 * files and turned ranks, so each undoes the other.
 */
#include "board_painter.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <map>
#include <optional>

#include "bitmap_ex.h"
#include "board_grid.h"
#include "draw_helpers.h"
#include "program_paths.h"
#include "qt_path.h"
#include "result_codes.h"
#include "setup_manager.h"
#include "ui_seams.h"

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
// The cell side is the strip's width divided by this count; for example, a 1008-pixel strip gives
// 36-pixel cells.
constexpr int kStripCells = 28;

// Strip cell of each piece code; -1 for codes that draw nothing.
constexpr int kStripCellOfPiece[PIECE_NB] = {-1, 6, 2, 1, 4, 5, 3, 0, -1, 13, 9, 8, 11, 12, 10, 7};

// Returns nullopt when the file cannot be read. It touches only its own locals, so the worker
// threads started by std::async can run it.
std::optional<CCachedPicture> LoadTransparentBmp(const std::filesystem::path& path, QRgb transparent) {
  CBitmapEx bitmap;
  if (!bitmap.LoadBmpFile(path)) return std::nullopt;
  return CCachedPicture(bitmap.Image(), transparent);
}

// The river and the dot are the same on every board: each file is read once for all painters.
CCachedPicture SharedPicture(const std::filesystem::path& path, QRgb transparent) {
  // Keyed by the full path. Only pictures that were read are stored.
  static std::map<std::filesystem::path, CCachedPicture> read;
  if (const auto found = read.find(path); found != read.end()) return found->second;
  std::optional<CCachedPicture> picture = LoadTransparentBmp(path, transparent);
  // A failed read stores nothing and returns a null picture, so the next painter tries the file
  // again.
  if (!picture) return {};
  return read.emplace(path, std::move(*picture)).first->second;
}

// Any format QImage reads is accepted. With no transparent colour, an opaque picture is kept as
// RGB32 and copied, not blended, when drawn.
std::optional<CCachedPicture> LoadBoardPicture(const std::filesystem::path& path) {
  const QImage picture(PathToQString(path));
  if (picture.isNull()) return std::nullopt;
  // Stretched as it is, without smoothing.
  return CCachedPicture(picture, std::nullopt, Qt::FastTransformation);
}

bool IsSquare(Square s) { return s >= 0 && s < SQUARE_NB; }
// Files run 0 to 8, so a mirrored file 2 becomes 6.
int OrientedFile(int file, BoardOrientation orientation) { return MirrorsFiles(orientation) ? 8 - file : file; }
// Ranks run 0 to 9, so a turned rank 0 becomes 9.
int OrientedRank(int rank, BoardOrientation orientation) { return TurnsRanks(orientation) ? 9 - rank : rank; }

}  // namespace

// The river is keyed on yellow and the dot on white. A missing file leaves a null picture, and the
// matching draw call then draws nothing.
CBoardPainter::CBoardPainter() {
  river_ = SharedPicture(GetMiscImgDir() / "river.bmp", kYellow);
  dot_ = SharedPicture(GetMiscImgDir() / "dot.bmp", kWhite);
}

// Without a setup manager the geometry and pictures stay as they were. The geometry is set before
// the pictures are loaded.
void CBoardPainter::ApplyBoardSize() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  SetPieceSize(PieceSizeOfBoardSize(setup->ui.boardsize));
  LoadSettingPictures();
}

// The geometry changes at once; the pictures follow only after FinishReadingPictures. A name that
// is empty starts no read.
void CBoardPainter::StartApplyingBoardSize() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  SetPieceSize(PieceSizeOfBoardSize(setup->ui.boardsize));
  // The paths are made here; the other threads only read the files, each its own.
  if (!setup->ui.piece.empty())
    readingPieces_ = {setup->ui.piece,
                      std::async(std::launch::async, LoadTransparentBmp, GetPieceImgDir() / setup->ui.piece, kWhite)};
  if (!setup->ui.boardbk.empty())
    readingBoard_ = {setup->ui.boardbk,
                     std::async(std::launch::async, LoadBoardPicture, GetBoardImgDir() / setup->ui.boardbk)};
}

// Each get() blocks until its read is done and leaves its future invalid, so a second call does
// nothing until StartApplyingBoardSize runs again.
void CBoardPainter::FinishReadingPictures() {
  if (readingPieces_.picture.valid()) {
    // A strip that could not be read falls back as LoadPieces does, saying so here.
    if (std::optional<CCachedPicture> strip = readingPieces_.picture.get())
      UseStrip(std::move(*strip));
    else
      LoadPieces(readingPieces_.name);
  }
  // A failed board read keeps the earlier picture and shows no message.
  if (readingBoard_.picture.valid())
    if (std::optional<CCachedPicture> board = readingBoard_.picture.get()) boardPicture_ = std::move(*board);
}

void CBoardPainter::LoadSettingPictures() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  if (!setup->ui.piece.empty()) LoadPieces(setup->ui.piece);
  if (!setup->ui.boardbk.empty()) LoadBackground(setup->ui.boardbk);
}

// Codes at or past PIECE_NB, and codes whose table entry is -1, give a null image. For example,
// code 1 maps to cell 6, which with 36-pixel cells is copy(216, 0, 36, 36).
QImage CBoardPainter::PieceImage(Piece code) const {
  const int cell = code < PIECE_NB ? kStripCellOfPiece[code] : -1;
  if (cell < 0 || stripCell_ == 0 || strip_.IsNull()) return {};
  return strip_.Image().copy(cell * stripCell_, 0, stripCell_, stripCell_);
}

int CBoardPainter::LoadPieces(const std::string& name) {
  std::optional<CCachedPicture> strip = LoadTransparentBmp(GetPieceImgDir() / name, kWhite);
  // The fallback is read only when the named strip fails.
  if (!strip) strip = LoadTransparentBmp(GetPieceImgDir() / "default.bmp", kWhite);
  if (!strip) {
    // owner_ is a QPointer, so a destroyed owner reads as null and the active window is used
    // instead.
    Ui().MessageBox(owner_ ? owner_->window() : QApplication::activeWindow(),
                    QStringLiteral("No pieces file default.bmp"), QStringLiteral("Error"), MessageButtons::Ok);
    return RC_FILE_NOT_READ;
  }
  UseStrip(std::move(*strip));
  return 0;
}

void CBoardPainter::UseStrip(CCachedPicture strip) {
  // Integer division: a 1000-pixel strip gives 35-pixel cells, and the last 20 columns are never
  // used.
  stripCell_ = strip.Rect().width() / kStripCells;
  strip_ = std::move(strip);
}

int CBoardPainter::LoadBackground(const std::string& name) {
  std::optional<CCachedPicture> picture = LoadBoardPicture(GetBoardImgDir() / name);
  if (!picture) return RC_FILE_NOT_READ;
  boardPicture_ = std::move(*picture);
  return 0;
}

// Later layers cover earlier ones, so the frames sit over the pieces. The restore keeps the
// antialiasing change from reaching the caller's painter.
void CBoardPainter::Draw(QPainter& dc, BoardOrientation orientation, Square destination, Square origin) const {
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  DrawTransparentBitmap(dc, boardPicture_, geometry_.ImageRect(), boardPicture_.Rect());
  DrawBoardGrid(dc, geometry_, orientation);
  DrawRiver(dc);
  DrawPieces(dc, orientation);
  DrawSquareFrame(dc, origin, orientation, 1);
  DrawSquareFrame(dc, destination, orientation, 2);
  dc.restore();
}

// The band's top is 17c/4 and its bottom 5c below FirstY, less 4, and it is 17c/2 wide. With c =
// 40 that is 170 to 200 down and 340 across. The river is scaled by pieceSize / stripCell_, so it
// grows with the pieces, and is centred in the band.
void CBoardPainter::DrawRiver(QPainter& dc) const {
  const int s = stripCell_;
  // The strip cell is the divisor of the scale, so without a strip there is no river.
  if (s == 0 || river_.IsNull()) return;
  const int p = geometry_.pieceSize;
  const int c = geometry_.cell;
  const QRect band(QPoint(geometry_.FirstX() - 4, geometry_.FirstY() - 4 + (17 * c) / 4),
                   QPoint(geometry_.FirstX() - 4 + (17 * c) / 2, geometry_.FirstY() - 4 + 5 * c));
  const QSize size(p * river_.Rect().width() / s, p * river_.Rect().height() / s);
  const QPoint topLeft(band.left() + (band.width() - size.width()) / 2,
                       band.top() + (band.height() - size.height()) / 2);
  DrawTransparentBitmap(dc, river_, QRect(topLeft, size), river_.Rect());
}

void CBoardPainter::DrawPieces(QPainter& dc, BoardOrientation orientation) const {
  const int s = stripCell_;
  // A null board_ draws no pieces.
  if (!board_ || s == 0 || strip_.IsNull()) return;
  const int p = geometry_.pieceSize;
  for (Square sq = 0; sq < SQUARE_NB; ++sq) {
    const int code = board_[sq];
    const int cell = code < PIECE_NB ? kStripCellOfPiece[code] : -1;
    if (cell < 0) continue;
    // Each source cell of s pixels is stretched over a box of pieceSize pixels at the square.
    DrawTransparentBitmap(dc, strip_, QRect(SquareBoxTopLeft(sq, orientation), QSize(p, p)), QRect(cell * s, 0, s, s));
  }
}

// Draws one cell-sized square around the square's point. SQ_NONE and other invalid values draw
// nothing.
void CBoardPainter::DrawSquareFrame(QPainter& dc, Square square, BoardOrientation orientation, int width) const {
  if (!IsSquare(square)) return;
  const QPoint box = SquareBoxTopLeft(square, orientation);
  const int left = box.x();
  const int top = box.y();
  const int right = left + geometry_.cell;
  const int bottom = top + geometry_.cell;
  DrawSquareLine(dc, left, top, right, top, width);
  DrawSquareLine(dc, right, top, right, bottom, width);
  DrawSquareLine(dc, right, bottom, left, bottom, width);
  DrawSquareLine(dc, left, bottom, left, top, width);
}

// The pen starts red and turns black after the first entry, even when that entry is skipped as
// invalid. So only the first arrow in the set's order can be red.
void CBoardPainter::DrawArrows(QPainter& dc, const BoardArrows& arrows, BoardOrientation orientation) const {
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(Qt::red, 3);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  for (const auto& [from, to] : arrows) {
    if (IsSquare(from) && IsSquare(to)) {
      dc.setPen(pen);
      const QPoint a = SquareToPoint(from, orientation);
      const QPoint b = SquareToPoint(to, orientation);
      DrawArrow(dc, a.x(), a.y(), b.x(), b.y());
    }
    pen.setColor(Qt::black);
  }
  dc.restore();
}

void CBoardPainter::DrawDots(QPainter& dc, const std::set<Square>& squares, BoardOrientation orientation) const {
  for (Square sq : squares) {
    if (!IsSquare(sq)) continue;
    const QPoint point = SquareToPoint(sq, orientation);
    // The dot is drawn 12 by 12 from its 12-by-12 source, with its corner 5 pixels up and left of
    // the point.
    DrawBitmapAt(dc, point.x() - 5, point.y() - 5, 12, 12, dot_, 12, 12);
  }
}

// Cells are centred on the points, so the margin and half a cell come off first. With cell 40 and
// marginX 10, x = 75 gives dx = 45 and file 1. Row 0 is the top row, which is rank 9 before the
// orientation applies.
Square CBoardPainter::PointToSquare(QPoint point, BoardOrientation orientation) const {
  const int h = geometry_.cell / 2;
  // The subtraction is done in 64 bits, so that far-off points cannot overflow int.
  const long long dx = static_cast<long long>(point.x()) - geometry_.marginX - h;
  const long long dy = static_cast<long long>(point.y()) - geometry_.marginY - h;
  // Division truncates toward zero: points left of or above the first cell must not count.
  if (dx < 0 || dy < 0) return SQ_NONE;
  const long long file = dx / geometry_.cell;
  const long long row = dy / geometry_.cell;
  if (file >= FILE_NB || row >= RANK_NB) return SQ_NONE;
  return MakeSquare(OrientedFile(static_cast<int>(file), orientation),
                    OrientedRank(9 - static_cast<int>(row), orientation));
}

// File f lies at x = (f + 1) * cell + marginX, and rank r at y = (10 - r) * cell + marginY, so
// rank 9 is the top row, one cell below the margin.
QPoint CBoardPainter::SquareToPoint(Square square, BoardOrientation orientation) const {
  const int f = OrientedFile(FileOf(square), orientation);
  const int r = OrientedRank(RankOf(square), orientation);
  return {(f + 1) * geometry_.cell + geometry_.marginX, (10 - r) * geometry_.cell + geometry_.marginY};
}

// The box starts half a cell (rounded up) above and left of the point. With cell 41 it runs from
// 21 before the point to 20 after it.
QPoint CBoardPainter::SquareBoxTopLeft(Square square, BoardOrientation orientation) const {
  const int c = geometry_.cell;
  const QPoint point = SquareToPoint(square, orientation);
  return {point.x() - c + c / 2, point.y() - c + c / 2};
}

// The bounds are strict, so a point exactly on a bounding line counts as off the board.
bool CBoardPainter::IsInBoard(QPoint point) const {
  const int h = geometry_.cell / 2;
  return geometry_.marginX + h < point.x() && point.x() < geometry_.boardRight + h &&
         geometry_.marginY + h < point.y() && point.y() < geometry_.boardBottom + h;
}

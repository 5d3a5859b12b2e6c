// Draws a board with its pieces, last-move frames, the engine's arrows and legal-move dots
// into any QPainter, and maps points to squares. The board view, the position set-up
// dialog and the variation board each hold one.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "board_geometry.h"
#include "cached_picture.h"
#include "types.h"

// The engine's arrows as (from, to) squares: index 0 red's, 1 black's; SQ_NONE for none.
using BoardArrows = std::array<std::pair<Square, Square>, 2>;
inline constexpr BoardArrows NO_ARROWS{{{SQ_NONE, SQ_NONE}, {SQ_NONE, SQ_NONE}}};

// Orientation: 0 red at the bottom, 1 ranks turned over, 2 files mirrored, 3 both.
class CBoardPainter {
 public:
  // The geometry of the middle size; loads the river and the legal-move dot of img/misc.
  CBoardPainter();

  // Geometry from the setting `boardsize`, then the piece and board pictures it names.
  void ApplyBoardSize();
  // The piece and board pictures the settings name, each only when a name is set.
  void LoadSettingPictures();
  // The widget the painter draws in: the window it lies in owns the painter's boxes.
  void SetOwner(QWidget* widget) { owner_ = widget; }
  // A fixed geometry, for owners that do not follow the setting.
  void SetPieceSize(int pieceSize) { geometry_ = BoardGeometry::ForPieceSize(pieceSize); }
  // A strip of 28 square cells from img/piece, falling back to "default.bmp"; when that is
  // missing too, a message over the owner's window (else the active one) and -10, and the
  // earlier strip stays. 0 on success.
  int LoadPieces(const std::string& name);
  // The board picture from img/board; -10 when it cannot be loaded, and the earlier one stays.
  int LoadBackground(const std::string& name);
  // The 90 piece codes to draw, or null for none; the owner keeps them alive.
  void SetBoard(const std::uint8_t* board) { board_ = board; }

  const BoardGeometry& Geometry() const { return geometry_; }
  // Side of one cell of the piece strip; 0 until a strip is loaded.
  int StripCell() const { return stripCell_; }
  // The piece's cell of the strip, transparent around the piece; null without a strip.
  QImage PieceImage(Piece code) const;

  // Board picture, grid, labels, river, pieces and the frames of the two squares (thin for
  // the origin, thick for the destination; SQ_NONE draws none).
  void Draw(QPainter& dc, int orientation, Square destination, Square origin) const;
  void DrawArrows(QPainter& dc, const BoardArrows& arrows, int orientation) const;
  void DrawDots(QPainter& dc, const std::set<Square>& squares, int orientation) const;

  // The square whose cell holds the point; SQ_NONE off the board.
  Square PointToSquare(QPoint point, int orientation) const;
  QPoint SquareToPoint(Square square, int orientation) const;
  // Whether a click at the point lands on the board: strictly inside the cells around the points.
  bool IsInBoard(QPoint point) const;

 private:
  QPoint SquareBoxTopLeft(Square square, int orientation) const;
  void DrawRiver(QPainter& dc) const;
  void DrawPieces(QPainter& dc, int orientation) const;
  void DrawSquareFrame(QPainter& dc, Square square, int orientation, int width) const;

  QPointer<QWidget> owner_;
  BoardGeometry geometry_ = BoardGeometry::ForPieceSize(36);
  const std::uint8_t* board_ = nullptr;
  int stripCell_ = 0;
  CCachedPicture strip_;
  CCachedPicture boardPicture_;
  CCachedPicture river_;
  CCachedPicture dot_;
};

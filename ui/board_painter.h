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
#include <future>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "board_geometry.h"
#include "board_marks.h"
#include "cached_picture.h"
#include "types.h"

class CBoardPainter {
 public:
  // The geometry of the middle size; the river and the legal-move dot of img/misc, read by
  // the first painter of the program folder and shared by the others.
  CBoardPainter();

  // Geometry from the setting `boardsize`, then the piece and board pictures it names.
  void ApplyBoardSize();
  // The same, with the pictures read on another thread while the owner goes on: they are in
  // place once FinishReadingPictures has returned, and drawn from then on.
  void StartApplyingBoardSize();
  void FinishReadingPictures();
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
  void Draw(QPainter& dc, BoardOrientation orientation, Square destination, Square origin) const;
  void DrawArrows(QPainter& dc, const BoardArrows& arrows, BoardOrientation orientation) const;
  void DrawDots(QPainter& dc, const std::set<Square>& squares, BoardOrientation orientation) const;

  // The square whose cell holds the point; SQ_NONE off the board.
  Square PointToSquare(QPoint point, BoardOrientation orientation) const;
  QPoint SquareToPoint(Square square, BoardOrientation orientation) const;
  // Whether a click at the point lands on the board: strictly inside the cells around the points.
  bool IsInBoard(QPoint point) const;

 private:
  // A picture the settings name, read on another thread; no name, nothing to read.
  struct PictureRead {
    std::string name;
    std::future<std::optional<CCachedPicture>> picture;
  };
  void UseStrip(CCachedPicture strip);
  QPoint SquareBoxTopLeft(Square square, BoardOrientation orientation) const;
  void DrawRiver(QPainter& dc) const;
  void DrawPieces(QPainter& dc, BoardOrientation orientation) const;
  void DrawSquareFrame(QPainter& dc, Square square, BoardOrientation orientation, int width) const;

  QPointer<QWidget> owner_;
  BoardGeometry geometry_ = BoardGeometry::ForPieceSize(36);
  const std::uint8_t* board_ = nullptr;
  int stripCell_ = 0;
  CCachedPicture strip_;
  CCachedPicture boardPicture_;
  CCachedPicture river_;
  CCachedPicture dot_;
  PictureRead readingPieces_;
  PictureRead readingBoard_;
};

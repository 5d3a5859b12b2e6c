// A board of fixed size drawn by its own painter: the position set-up dialog, the game
// library's preview and the variation board show their boards in one.
#pragma once

#include <QWidget>
#include <cstdint>

#include "board_painter.h"

class CBoardWidget : public QWidget {
  Q_OBJECT

 public:
  // The painter takes the geometry of pieceSize, and the pictures the settings name when the
  // widget is first shown; the widget is named "board".
  explicit CBoardWidget(int pieceSize, QWidget* parent = nullptr);

  // The pictures of the settings as they are now.
  void ReloadPictures();
  // What to draw: 90 piece codes (null for none, kept alive by the owner), the orientation
  // and the frames of the last move (SQ_NONE for none).
  void Show(const std::uint8_t* board, BoardOrientation orientation, Square destination = SQ_NONE,
            Square origin = SQ_NONE);

  const CBoardPainter& Painter() const { return painter_; }
  BoardOrientation Orientation() const { return orientation_; }
  Square Destination() const { return destination_; }
  Square Origin() const { return origin_; }

 signals:
  // A mouse button went down at the point, in the painter's coordinates.
  void pressed(Qt::MouseButton button, QPoint point);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const int pieceSize_;
  CBoardPainter painter_;
  BoardOrientation orientation_ = BoardOrientation::RedBottom;
  Square destination_ = SQ_NONE;
  Square origin_ = SQ_NONE;
  bool picturesLoaded_ = false;
};

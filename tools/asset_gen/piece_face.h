// One Xiangqi piece seen from slightly above: the disc's edge, its face, the ring and the
// name. The piece strips, the side-to-move markers, the logo and the program icon share it.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

struct PieceLook {
  QColor faceLight, faceDark;  // the face's gradient, lit from the upper left
  QColor edge;                 // the disc's side, seen below the face
  QColor outline;
  bool grain;     // wood grain across the face
  bool engraved;  // the name cut in, with a light lower edge; else painted on
};

const PieceLook& IvoryLook();
const PieceLook& WoodLook();

void DrawPiece(QPainter& painter, const QRectF& box, const QString& name, bool red, const PieceLook& look);

// Dialog units: the layout unit of the forms, from the form font's average character width
// (x = width / 4) and height (y = height / 8), measured once.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;

struct DialogUnits {
  double x;
  double y;

  QPoint Point(int dx, int dy) const;
  QSize Size(int dx, int dy) const;
  QRect Rect(int dx, int dy, int dw, int dh) const;
};

// The form font of every dialog and of the board view's side panel.
QFont FormFont();
// Measured on the first call from FormFont().
const DialogUnits& FormDialogUnits();

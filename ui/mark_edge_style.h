// The style the themes draw with, with the edges of check boxes and round choices that read.
// Fusion draws those edges a shade off the window's colour, which on a dark window is hardly
// seen, and alike whether the control is enabled or not.
#pragma once

#include <QProxyStyle>

class CMarkEdgeStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Takes over `base`.
  explicit CMarkEdgeStyle(QStyle* base);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

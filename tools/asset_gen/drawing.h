// Helpers shared by the pictures: the CJK font, glyph outlines, canvases and colour keys.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>

// "WenQuanYi Micro Hei" when installed, else the first family that writes Simplified
// Chinese. Throws std::runtime_error when there is none: the pieces would show empty boxes.
QString CjkFamily();

// The outline of `text` in the CJK font, centred on `centre` by its ink rather than by its
// line box, so that single characters sit in the middle of a disc.
QPainterPath CentredText(const QString& text, double pixelSize, QPointF centre);

// A transparent ARGB canvas.
QImage Canvas(int width, int height);

// Flattens a drawing for a picture whose transparent colour is `key`: pixels less than half
// covered become the key, the others are laid over `backdrop` (the colour they will mostly be
// shown on, so that edges blend into it) and never come out equal to the key.
QImage KeyOnColour(const QImage& drawing, QRgb key, QRgb backdrop);
